// The three-dimensional bars of the chart window (charts/bars3d.h) through Qt Data
// Visualization, which brings Qt Quick and OpenGL with it: loaded only when a chart needs it.
#include "charts/bars3d.h"

#include <QWidget>
#include <QtDataVisualization/Q3DBars>
#include <QtDataVisualization/QBar3DSeries>
#include <QtDataVisualization/QBarDataProxy>

namespace {

class DataVisualizationBars : public Bars3D {
public:
    explicit DataVisualizationBars(QWidget* parent)
        : m_bars(new Q3DBars), m_holder(QWidget::createWindowContainer(m_bars, parent))
    {
    }
    QWidget* holder() override { return m_holder; }
    void draw(const QList<double>& values, const QString& row, const QStringList& columns) override
    {
        for (QBar3DSeries* old : m_bars->seriesList())
            m_bars->removeSeries(old);
        auto* bars = new QBarDataRow;
        for (const double value : values)
            bars->append(QBarDataItem(float(value)));
        auto* series = new QBar3DSeries;
        series->dataProxy()->addRow(bars, row);
        series->dataProxy()->setColumnLabels(columns);
        series->setItemLabelFormat(QStringLiteral("@colLabel"));
        m_bars->addSeries(series);
    }
    void setTitle(const QString& title) override { m_bars->setTitle(title); }
    QImage picture(const QSize& size) override { return m_bars->renderToImage(0, size); }

private:
    Q3DBars* m_bars;  // owned by the holder
    QWidget* m_holder;
};

}

extern "C" Q_DECL_EXPORT Bars3D* velmaris_new_bars3d(QWidget* parent)
{
    return new DataVisualizationBars(parent);
}
