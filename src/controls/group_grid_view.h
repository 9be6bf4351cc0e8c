// The grid of the grouping grid: a table view that its host fills like any list grid (the host's
// model is the grid's source), and that shows the source's rows grouped by some of its columns
// when asked. Grouping reads every row of the source (fetching the rest of a source that reads
// as it goes): a small source is grouped at once, a large one in slices between which the window
// keeps working, with the groups worked out on a thread of their own. Group rows are drawn
// across the whole row with their value and row count; a click on the arrow, a double click, or
// + and - fold and unfold them.
#pragma once

#include "controls/group_rows.h"
#include "forms_common/grid.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTableView>
#include <QThread>

class QTimer;

class GroupGridView : public QTableView, public GridGroups {
    Q_OBJECT
public:
    // Sources with at most this many rows, all read, are grouped at once.
    static constexpr int GroupAtOnceRows = 20000;
    // The longest the window waits for one slice of reading.
    static constexpr int SliceMilliseconds = 12;

    explicit GroupGridView(QWidget* parent = nullptr);
    ~GroupGridView() override;

    // The host's fill. While grouped, the new rows are grouped again the same way. A model the
    // grid owns (parented to it) that a new one replaces goes with it, as the grid fillers let a
    // replaced grid model go.
    void setModel(QAbstractItemModel* model) override;
    // The host's model.
    QAbstractItemModel* source() const { return m_source; }

    // Groups the rows by the levels (none: the source's rows as they are). Done at once, or
    // later with grouped() emitted then; `labelsWithHeader` puts the column's header before
    // each group's value.
    void setGrouping(const QList<GroupLevel>& levels, bool labelsWithHeader);
    const QList<GroupLevel>& grouping() const { return m_levels; }
    bool isGrouping() const { return m_reading || m_worker; }
    // The shown grouping; nullptr while the rows are not grouped.
    GroupRowsModel* groupRows() const { return m_proxy; }
    // The longest the window waited for one step of the last grouping, in milliseconds.
    qint64 longestPause() const { return m_longestPause; }

    // The text a group row shows.
    QString groupLabel(int row) const;

    // Printing and the export: the grouped rows with every group unfolded.
    std::vector<GridGroups::Line> unfoldedLines() const override;
    const QAbstractItemModel* groupedSource() const override { return m_source; }
    // Tests: groups sources above this many rows in the background.
    static void setGroupAtOnceRows(int rows);

Q_SIGNALS:
    // Rows read of the source so far, of `total` (0 while the source has more to fetch).
    void groupingProgress(int read, int total);
    // The host filled the grid with another model: its header starts afresh.
    void sourceReplaced();
    // The grouping asked for is shown.
    void grouped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void regroup();
    void showFlat();
    void readSlice();
    bool readRows(const QElapsedTimer& clock, qint64 budget);
    void groupInBackground();
    void install(GroupTree tree);
    // Shows the model keeping the selection model, so that whoever watches it goes on hearing.
    void showModel(QAbstractItemModel* model);
    QModelIndex currentSourceIndex() const;
    QRect arrowRect(int row) const;
    void toggle(int row);
    void paintGroupRow(QPainter& painter, int row) const;
    QString groupText(int group) const;

    QPointer<QAbstractItemModel> m_source;
    GroupRowsModel* m_proxy = nullptr;
    QList<GroupLevel> m_levels;
    bool m_labelsWithHeader = false;

    // The grouping being worked out.
    int m_generation = 0;
    bool m_reading = false;
    int m_read = 0;
    QList<QVariantList> m_keys;
    QTimer* m_slice = nullptr;
    QPointer<QThread> m_worker;
    qint64 m_longestPause = 0;
};
