// What the goods finder and the catalogue browser share: one list grid whose rows carry a row
// number, the key (hidden) and the code first, then the name; the row chosen by its code column;
// type-ahead that gathers what is typed until 700 ms pass without a key; and Exit.
#pragma once

#include "forms_common/form.h"

#include <functional>

class QPushButton;
class QTableView;
class QTimer;

class GoodsListForm : public Form {
    Q_OBJECT
public:
    static constexpr int TypeAheadMilliseconds = 700;

    QTableView* MSH = nullptr;
    QPushButton* cmdExit = nullptr;
    QTimer* Timer1 = nullptr;

    // Rows listed, from 0; the current one (the first while none is, -1 on an empty list).
    int rowCount() const;
    int currentRow() const;
    void selectRow(int row);
    // The key, code and name of a listed row.
    qint64 key(int row) const;
    QString code(int row) const;
    QString name(int row) const;

public Q_SLOTS:
    void cmdExit_Click();
    void Timer1_Timer();

protected:
    static constexpr int KeyColumn = 1;
    static constexpr int CodeColumn = 2;
    static constexpr int NameColumn = 3;

    explicit GoodsListForm(QWidget* parent);

    // The grid and the type-ahead timer; the grid's keys come to eventFilter. Each window makes
    // its own buttons, cmdExit among them, in its own order.
    void createList();
    // The code column at `width` pixels or wider, as the grid measured its codes (filled with the
    // column left to the grid): a ten-digit goods code is never cut.
    void widenCodeColumn(int width);
    // Adds `character` to what was typed and selects the first row whose code `matches` it.
    void typeAhead(const QString& character, const std::function<bool(const QString& code, const QString& typed)>& matches);

private:
    QString m_typed;
};
