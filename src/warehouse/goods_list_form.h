// What the goods finder and the catalogue browser share: one list grid whose rows carry a row
// number, the key (hidden) and the code first, then the name; the row chosen by its code column;
// type-ahead that gathers what is typed until 700 ms pass without a key; and Exit.
#pragma once

#include "forms_common/form.h"

#include <QHash>
#include <QVariantList>
#include <functional>

class GridReadModel;
class QPushButton;
class QTableView;
class QTimer;

class GoodsListForm : public ExitForm {
    Q_OBJECT
public:
    static constexpr int TypeAheadMilliseconds = 700;

    QTableView* MSH = nullptr;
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
    void Timer1_Timer();

protected:
    static constexpr int KeyColumn = 1;
    static constexpr int CodeColumn = 2;
    static constexpr int NameColumn = 3;

    explicit GoodsListForm(QWidget* parent);

    // The grid with its model and the type-ahead timer, made once: every list the window shows
    // refills the model. The grid's keys come to eventFilter. Each window makes its own buttons,
    // cmdExit among them, in its own order.
    void createList();
    // Lists the rows of one statement (on ConH, `params` bound), columns sized by `twips` (see
    // sizeColumns), the first row chosen. False when the statement failed (reported); the list
    // then stays as it was.
    bool fillList(const QString& sql, const QVariantList& params, const QList<int>& twips);
    // Adds `character` to what was typed and selects the first row whose code `matches` it.
    void typeAhead(const QString& character, const std::function<bool(const QString& code, const QString& typed)>& matches);

private:
    // Each column's width from `twips`, a column of 0 hidden, none narrower than its heading and
    // the code column as wide as its longest code: a ten-digit goods code is never cut.
    void sizeColumns(const QList<int>& twips);
    int longestCodeWidth();

    GridReadModel* m_list = nullptr;
    QString m_typed;
    // A code's width, measured once for each number of digits.
    QHash<qsizetype, int> m_codeWidths;
};
