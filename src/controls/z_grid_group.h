// zGridGroup: a list grid with a group-by panel above it. Dragging a column header into the
// panel groups the grid's rows by that column; the panel shows a box per grouped column, in
// nesting order (first box: outermost), as a staircase; dragging a box back onto the grid
// ungroups its column, clicking it flips its order, and dragging it sideways among the boxes
// changes the nesting. Hosts fill and read the grid through Grid() as any list grid, and may
// group from code.
//
// Columns are the model's column numbers throughout; positions are the places the columns are
// shown at, which moving a column changes while its number stays.
#pragma once

#include "controls/group_grid_view.h"
#include "controls/input_control.h"

#include <QHash>
#include <QLine>

class QProgressBar;
class zGridGroup;

// A group box of the panel: the header of the column it groups by, drawn as a button with the
// column's sort arrow. Its mouse and keys are the panel's.
class GroupColumnBox : public QWidget {
    Q_OBJECT
public:
    GroupColumnBox(zGridGroup* owner, int column);
    int column() const { return m_column; }
    // Drawn pressed, lying over its header cell, until the pointer has moved away.
    bool pressedLook = false;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    zGridGroup* m_owner;
    int m_column;
};

class zGridGroup : public InputControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool HeadersInNodeRows READ HeadersInNodeRows WRITE setHeadersInNodeRows)
    Q_PROPERTY(bool z_Col_Visible READ z_Col_Visible WRITE setZ_Col_Visible)
public:
    static const QString DefaultCaption;

    // What GroupCol and UnGroupCol refuse, before they change anything: the number and the text.
    struct Error {
        qint64 Number = 0;
        QString Description;
        explicit operator bool() const { return Number != 0; }
    };
    static constexpr qint64 SubscriptOutOfRange = 9;
    static constexpr qint64 AlreadyGrouped = 0x80040001;
    static constexpr qint64 NoRowsToGroup = 0x80040002;
    static constexpr qint64 NoColumnToGroup = 0x80040003;
    static constexpr qint64 NotGrouped = 0x80040004;

    explicit zGridGroup(QWidget* parent = nullptr);

    GroupGridView* itgGroup = nullptr;
    // The grid the host fills, reads and prints.
    QTableView* Grid() const { return itgGroup; }

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    bool HeadersInNodeRows() const { return m_headersInNodeRows; }
    void setHeadersInNodeRows(bool on);
    // Whether a column grouped by dragging stays shown.
    bool z_Col_Visible() const { return m_colVisible; }
    void setZ_Col_Visible(bool visible) { storeProperty(m_colVisible, visible, "z_Col_Visible"); }

    Error GroupCol(int Col);
    Error UnGroupCol(int Col);
    void ClearGroups();
    // Lays the panel out again, without grouping again.
    Q_INVOKABLE void Update();
    static qint32 Max(qint32 lVal1, qint32 lVal2) { return lVal1 >= lVal2 ? lVal1 : lVal2; }

    // The boxes in panel order, and the columns they group by.
    const QList<GroupColumnBox*>& boxes() const { return m_boxes; }
    QList<int> groupedColumns() const;
    // A column's sort direction: 0 none, 1 ascending, 2 descending.
    int sortDirection(int column) const { return m_sort.value(column); }
    int panelHeight() const { return m_panelHeight; }
    // A box's left edge counted from the panel's start side (the right in a right-to-left window).
    int startEdge(const QWidget* box) const;

Q_SIGNALS:
    void BeforeUserGroup(int Col, bool& Cancel);
    void UserGroupCol(int Col);
    void UserUnGroupCol(int Col);
    void OnUpdate();

protected:
    QList<Setting> settings() override;
    void settingsRead() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class GroupColumnBox;

    int rowHeight() const;
    bool hasDataRows() const;
    bool canGroupOneMore() const;
    GroupColumnBox* addBox(int column);
    void removeBox(GroupColumnBox* box);
    void layoutPanel(bool regroup);
    void regroup();
    void showColumnsOfGroups();

    // Positions in the control counted from the start side, and back.
    int logicalX(int x) const;
    void placeBox(QWidget* box, int startLeft, int top);

    void headerPressed(const QPoint& at);
    void startDrag();
    void boxPressed(GroupColumnBox* box, const QPoint& at);
    void boxMoved(GroupColumnBox* box, const QPoint& at);
    void boxReleased(GroupColumnBox* box, const QPoint& at);
    void boxDoubleClicked(GroupColumnBox* box);
    void cancelDrag(GroupColumnBox* box);
    void dropNewHeader(GroupColumnBox* box, bool onGrid, int pointerX, int columnUnder);
    void dropGroupBox(GroupColumnBox* box, bool onGrid, int pointerX, int columnUnder);
    // The place a box dropped off every column lands at: the last when right of the start
    // edge, else the first.
    int edgePosition(int pointerX) const;
    void moveGridColumn(int fromPosition, int toPosition);
    void toggleColumnSort(int column);
    void flipBoxSort(GroupColumnBox* box);

    QString m_caption;
    bool m_headersInNodeRows = false;
    bool m_colVisible = false;
    QList<GroupColumnBox*> m_boxes;  // colGroups: the nesting order
    QHash<int, int> m_sort;
    QProgressBar* m_progress = nullptr;
    int m_panelHeight = 0;
    QList<QLine> m_elbows;  // in start-side coordinates

    // The drag.
    bool bDragging = false;
    bool bArmed = false;
    bool bNewBox = false;
    bool bMoved = false;
    int lDragCol = -1;
    int lStartLeft = 0;
    int lStartTop = 0;
    int lGrabX = 0;
    int lGrabY = 0;
};
