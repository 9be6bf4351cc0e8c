// GfrmChart: the statistical chart of a report. The report hands over its chart kind and its
// condition (MDL_Open_Chart); the window offers the kind's dimensions, groups the report's rows
// by the one chosen into this workstation's Chart rows and draws one bar per group with its
// legend entry. Around the chart: its titles and a legend entry to edit, stacked, legend and
// three-dimensional drawing, the printed chart reports, saving the chart as a bitmap and
// copying it.
#pragma once

#include "charts/bars2d.h"
#include "charts/bars3d.h"
#include "charts/chart_grouping.h"
#include "core/named_controls.h"
#include "forms_common/form.h"

#include <QImage>
#include <QList>
#include <QStringList>

class QAbstractScrollArea;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;

class GfrmChart : public ExitForm {
    Q_OBJECT
public:
    explicit GfrmChart(QWidget* parent = nullptr);
    ~GfrmChart() override;

    // The layouts of the chart report: the table alone, and with the picture.
    static QStringList layoutNames();

    // The series (from 1) last clicked, whose legend entry TxT(3) edits; 0 when none.
    qint16 SeriesID = 0;
    // The unit of the kind grouped last, with its leading blank.
    QString ChartCaption;

    ControlArray<QComboBox> Combox{"Combox"};  // 0: dimensions
    ControlArray<QLineEdit> TxT{"TxT"};        // 0: title, 1: footnote, 2: column label, 3: legend entry
    ControlArray<QCheckBox> CheBox{"CheBox"};  // 0: stacked, 1: legend, 2: three-dimensional
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdReport = nullptr;
    QPushButton* cmdSave = nullptr;
    QAbstractScrollArea* CharT = nullptr;  // the bars' view
    QMenu* PupMnuChart = nullptr;
    QList<QAction*> MnuChart;  // 0 print, 1 save, 2 copy
    QAction* MnuExit = nullptr;

    // 1 the two-dimensional bars, 6 the three-dimensional chart; what "سه بعدي" chose, whether
    // or not this desktop can draw in three dimensions.
    int chartType() const { return m_chartType; }
    // Whether an OpenGL context can be made here (not on an offscreen display).
    static bool threeDimensionsAvailable();
    bool drawnInThreeDimensions() const;
    bool stacked() const;
    bool legendShown() const;
    const QList<ChartGroup>& groups() const { return m_groups; }
    // The legend entries as drawn, one per series in series order.
    QStringList legendTexts() const;
    QString footnote() const;
    QString columnLabel() const;
    // The chart as copying and saving take it: the drawing with its footnote.
    QImage chartPicture();

public Q_SLOTS:
    void cmdPrint_Click();
    void cmdReport_Click();
    void CmdSave_Click();
    void Combolisting();
    // The dimension chosen: groups the report's rows by it and draws them.
    void Combox_Click(int Index);
    void CheBox_Click(int Index);
    void MnuChart_Click(int Index);
    void MnuExit_Click();
    // A series of the chart clicked: its legend entry comes into TxT(3) for editing.
    void Series_Click(int seriesNumber);
    // Reads this workstation's groups and draws them.
    void Mdls_SetAdoDataSet();
    // The save dialog: the chosen file with ".BMP" added to a bare name; empty when cancelled.
    QString Mdls_SaveChart(const QString& suggested);
    void MDL_Report_Chart(const QString& title, qint16 Noe);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void layOut();
    void textChanged(int index);
    void draw();
    void drawTwoDimensions();
    void drawThreeDimensions();
    void markSelected();
    void saveChart();
    void copyChart();
    bool writePicture(const QString& path, const QImage& picture);

    QList<ChartGroup> m_groups;
    QStringList m_legends;
    int m_chartType = 1;
    QLabel* m_footnote = nullptr;
    QWidget* m_chartArea = nullptr;
    QStackedWidget* m_drawings = nullptr;
    std::unique_ptr<Bars2D> m_bars;
    std::unique_ptr<Bars3D> m_bars3d;
    QWidget* m_bars3dHolder = nullptr;
};
