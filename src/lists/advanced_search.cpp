/*
 * Lets the user build a filter from a few conditions, each a column, an operator and one or two
 * values, and leaves the result as terms in xForm_Find. The joiner above each row after the first
 * decides whether that row takes part and whether it is joined by AND or OR. Combo positions carry
 * the meaning: they are cast straight to FilterOp or compared with the joiner constants, so the
 * order of the texts must not change on its own. m_answered is cleared at each show and set by
 * both buttons.
 */
#include "lists/advanced_search.h"

#include "db/dialect.h"
#include "forms_common/input_helpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace AdvancedSearchTexts {
const QString Caption = QStringLiteral("جستجوي پيشرفته");
const QStringList RowLabels = {QStringLiteral(":شرط اول"), QStringLiteral(":شرط دوم"), QStringLiteral(":شرط سوم")};
const QString To = QStringLiteral("تا");
const QStringList Joiners = {QStringLiteral("--"), QStringLiteral("AND"), QStringLiteral("OR")};
const QString Confirm = QStringLiteral("تائيد");
const QString Exit = QStringLiteral("خروج");
// In list order; the operator of each is the FilterOp of the same position.
const QStringList Operators = {QStringLiteral("مساوي با"),     QStringLiteral("مخالف با"),
                               QStringLiteral("بزرگتر از"),    QStringLiteral("بزرگتر مساوري با"),
                               QStringLiteral("كوچكتر از"),    QStringLiteral("كوچكتر مساوي با"),
                               QStringLiteral("مشابه با"),     QStringLiteral("غير مشابه با"),
                               QStringLiteral("بين"),          QStringLiteral("مخلف بين")};
}

constexpr int ValueLength = 50;
// Positions in Joiners: "--" is 0, AND is 1 and OR is 2.
constexpr int NoJoiner = 0;
constexpr int OrJoiner = 2;

bool isRange(FilterOp op)
{
    return op == FilterOp::Between || op == FilterOp::NotBetween;
}

bool isLike(FilterOp op)
{
    return op == FilterOp::Like || op == FilterOp::NotLike;
}

}

frm_Z_SH_Find::frm_Z_SH_Find(const QList<Search_Column>& columns, QWidget* parent)
    : Form(parent, QStringLiteral("frm_Z_SH_Find"), AdvancedSearchTexts::Caption)
    , m_columns(columns)
{
    createControls();
    Form_Load();
    for (int row = 0; row < Rows; ++row) {
        Combox[row]->setCurrentIndex(0);
        Combox_list[row]->setCurrentIndex(0);
        // Called by hand because setCurrentIndex emits nothing when 0 is already current, as it is
        // in a freshly filled combo, and the range box would stay visible.
        operatorChanged(row);
    }
    for (int joiner = 0; joiner < Rows - 1; ++joiner) {
        Combox_And[joiner]->setCurrentIndex(NoJoiner);
        joinerChanged(joiner);
    }
}

void frm_Z_SH_Find::createControls()
{
    QStringList captions;
    for (const Search_Column& column : m_columns)
        captions << column.Column_Caption;

    auto* page = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    for (int row = 0; row < Rows; ++row) {
        const int line = row * 2;
        grid->addWidget(lblFind.create(this, row, AdvancedSearchTexts::RowLabels.at(row)), line, 0);
        grid->addWidget(Combox_list.create(this, row), line, 1);
        Combox_list[row]->addItems(captions);
        grid->addWidget(Combox.create(this, row), line, 2);
        Combox[row]->addItems(AdvancedSearchTexts::Operators);
        for (QLineEdit* box : {TxT_az.create(this, row), TxT_Ta.create(this, row)}) {
            box->setMaxLength(ValueLength);
            box->setAlignment(Qt::AlignRight);
            box->setLayoutDirection(Qt::RightToLeft);
        }
        grid->addWidget(TxT_az[row], line, 3);
        grid->addWidget(lblFind_Ta.create(this, row, AdvancedSearchTexts::To), line, 4);
        grid->addWidget(TxT_Ta[row], line, 5);
        // Connected only after the row's controls exist. Filling the combo above changes its
        // index, and operatorChanged would then reach for TxT_Ta[row] and lblFind_Ta[row] before
        // they are made.
        connect(Combox[row], &QComboBox::currentIndexChanged, this, [this, row] { operatorChanged(row); });
        // There is one joiner fewer than rows: joiner n stands below row n and governs row n + 1.
        if (row < Rows - 1) {
            grid->addWidget(Combox_And.create(this, row), line + 1, 1);
            Combox_And[row]->addItems(AdvancedSearchTexts::Joiners);
            connect(Combox_And[row], &QComboBox::currentIndexChanged, this, [this, row] { joinerChanged(row); });
        }
    }
    auto* buttons = new QHBoxLayout;
    cmdSelect = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSelect"), AdvancedSearchTexts::Confirm);
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), AdvancedSearchTexts::Exit);
    buttons->addWidget(cmdSelect);
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    page->addLayout(buttons);
}

QList<QWidget*> frm_Z_SH_Find::rowControls(int row) const
{
    return {lblFind[row], Combox_list[row], Combox[row], TxT_az[row], lblFind_Ta[row], TxT_Ta[row]};
}

// The range box shows for Between and Not Between, on a row that shows at all.
void frm_Z_SH_Find::operatorChanged(int row)
{
    const bool rowShown = row == 0 || Combox_And[row - 1]->currentIndex() != NoJoiner;
    // A combo with nothing chosen reports -1, which is read as the first operator instead of being
    // cast to a value outside FilterOp.
    const bool range = isRange(FilterOp(std::max(0, Combox[row]->currentIndex())));
    TxT_Ta[row]->setVisible(rowShown && range);
    lblFind_Ta[row]->setVisible(rowShown && range);
}

// A joiner shows or hides the row below it; the second joiner shows while the first joins.
// Going back to "--" on the first leaves the third row as it is.
void frm_Z_SH_Find::joinerChanged(int joiner)
{
    const int row = joiner + 1;
    const bool joined = Combox_And[joiner]->currentIndex() != NoJoiner;
    for (QWidget* control : rowControls(row))
        control->setVisible(joined);
    // The loop above has shown the range box along with the rest of the row, so this must follow
    // to hide it again unless the operator is a range.
    operatorChanged(row);
    Combox_And[1]->setVisible(Combox_And[0]->currentIndex() != NoJoiner);
}

void frm_Z_SH_Find::showEvent(QShowEvent* event)
{
    m_answered = false;
    Form::showEvent(event);
}

FilterTerm frm_Z_SH_Find::rowTerm(int row) const
{
    // An index of -1 falls back to the first column. With no columns at all, value() gives a
    // default one, though cmdSelect_Click skips that case before coming here.
    const Search_Column column = m_columns.value(std::max(0, Combox_list[row]->currentIndex()));
    auto op = FilterOp(std::max(0, Combox[row]->currentIndex()));
    // Text is equal as the lists match it, folded on both sides (a name typed on either keyboard,
    // in either case): a pattern without wildcards, so "%" and "_" stand for themselves.
    bool exactText = false;
    // Number columns keep Equal and NotEqual and compare by value.
    if (!column.Is_Number && (op == FilterOp::Equal || op == FilterOp::NotEqual)) {
        op = op == FilterOp::Equal ? FilterOp::Like : FilterOp::NotLike;
        exactText = true;
    }
    const auto value = [&](const QLineEdit* box) -> QVariant {
        // This test must come first: op has already become Like or NotLike for exact text, so the
        // next test would also match and turn an equality into a search anywhere in the text.
        if (exactText)
            return Dialect::likeLiteral(box->text().trimmed());
        if (isLike(op))
            return MDL_Like_Anywhere(box->text().trimmed());
        return column.Is_Number ? MDL_Typed_Number(box->text()) : QVariant(box->text().trimmed());
    };
    FilterTerm term{column.Column_Name, op, {value(TxT_az[row])}};
    term.storedFold = column.Stored_Fold;
    // The second box counts for the range operators alone; text left in it while hidden does not
    // reach the term.
    if (isRange(op))
        term.values << value(TxT_Ta[row]);
    return term;
}

// Row 0 always takes part; a row below takes part while its joiner joins, shown or not.
void frm_Z_SH_Find::cmdSelect_Click()
{
    // The list is rebuilt from nothing, so confirming again does not append to the terms of an
    // earlier search.
    xForm_Find.clear();
    for (int row = 0; row < Rows; ++row) {
        // Row 0 has no joiner above it and is given the position of AND, which passes the test
        // below and does not count as OR.
        const int joiner = row == 0 ? 1 : Combox_And[row - 1]->currentIndex();
        if (joiner == NoJoiner || m_columns.isEmpty())
            continue;
        FilterTerm term = rowTerm(row);
        // OR refers to the term before it in the list, not to the row above on screen. With "--"
        // on the first joiner and OR on the second, row 1 is skipped and row 2 is joined by OR to
        // row 0.
        term.orPrevious = joiner == OrJoiner && !xForm_Find.isEmpty();
        xForm_Find << term;
    }
    // Set before accept(), so that code run by the closing already finds the answer given.
    m_answered = true;
    accept();
}

void frm_Z_SH_Find::cmdExit_Click()
{
    // Leaving through Exit also drops the terms of an earlier confirmation, so the list is empty
    // afterwards.
    xForm_Find.clear();
    m_answered = true;
    reject();
}
