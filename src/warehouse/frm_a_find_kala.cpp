/*
 * Lists goods by part of their name and by store, and hands the chosen one back through g_Sel_ID_K
 * and g_Sel_Code_K. SMA is the centre: it rebuilds the query from the three filter controls, and
 * typing a name, picking a store, pressing Enter in the count box, editing and deleting all lead
 * there. Key presses in the list pass through eventFilter to listKey first, so the user can search
 * without leaving the list. Edit and Delete are shown only while g_Dore is 0.
 */
#include "warehouse/frm_a_find_kala.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/read_stamp.h"
#include "core/recordset.h"
#include "db/dialect.h"
#include "forms_common/dialog_layout.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/grid.h"
#include "forms_common/input_helpers.h"
#include "forms_common/service_hooks.h"
#include "shell/users.h"
#include "warehouse/anbar_entry.h"
#include "warehouse/catalogue_editor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>

namespace {
namespace FrmAFindKalaTexts {
const QString All = QStringLiteral("همه موارد");
const QString Select = QStringLiteral("انتخاب");
const QString Edit = QStringLiteral("اصلاح");
const QString Delete = QStringLiteral("حذف");
const QString Exit = QStringLiteral("خروج");
const QString Name = QStringLiteral(":نام كالا");
const QString Count = QStringLiteral(":تعداد");
const QString Store = QStringLiteral(":انبار");
}

constexpr int NameBox = 0;
constexpr int CountBox = 1;
constexpr int NameLength = 50;
constexpr int CountDigits = 3;
const QString FirstCount = QStringLiteral("50");

// The widths of the columns: row number, key (hidden), code, name, stock, unit, store.
const QList<int> Widths = {600, 0, 1000, 3300, 1000, 1000, 2500};
}

frm_A_Find_Kala::frm_A_Find_Kala(QWidget* parent)
    : GoodsListForm(parent)
{
    setObjectName(QStringLiteral("frm_A_Find_Kala"));
    createControls();
    layOut();
    Form_Load();
    const bool catalogueOwned = g_Dore == 0;
    cmdEdit->setVisible(catalogueOwned && bool(warehouseWindows().goodsEditor));
    cmdDelete->setVisible(catalogueOwned);
    // The first listing runs while the store box is still empty; its index is then -1 and SMA adds
    // no store condition. fillStores afterwards selects the entry for all stores, which asks for
    // the same rows, so no second query is needed.
    SMA();
    fillStores();
}

void frm_A_Find_Kala::createControls()
{
    QLineEdit* name = TxT.create(this, NameBox);
    name->setMaxLength(NameLength);
    QLineEdit* count = TxT.create(this, CountBox);
    count->setMaxLength(CountDigits);
    count->setText(FirstCount);
    QComboBox* stores = Combox.create(this, 0);
    stores->setEnabled(false);
    createList();
    cmdSelect = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSelect"), FrmAFindKalaTexts::Select);
    cmdEdit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdEdit"), FrmAFindKalaTexts::Edit);
    cmdDelete = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdDelete"), FrmAFindKalaTexts::Delete);
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), FrmAFindKalaTexts::Exit);
    connect(name, &QLineEdit::textChanged, this, &frm_A_Find_Kala::SMA);
    connect(name, &QLineEdit::returnPressed, this, [this] { MSH->setFocus(Qt::OtherFocusReason); });
    connect(count, &QLineEdit::returnPressed, this, [this] {
        SMA();
        MSH->setFocus(Qt::OtherFocusReason);
    });
    // activated comes from the user's choice and not from setCurrentIndex, so filling the box does
    // not list the goods again.
    connect(stores, &QComboBox::activated, this, [this] {
        if (Combox[0]->isEnabled())
            SMA();
    });
    connect(MSH, &QTableView::doubleClicked, this, [this] {
        if (rowCount() > 0)
            cmdSelect_Click();
    });
}

void frm_A_Find_Kala::layOut()
{
    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel(FrmAFindKalaTexts::Name, this), 0, 0);
    filters->addWidget(TxT[NameBox], 0, 1);
    filters->addWidget(new QLabel(FrmAFindKalaTexts::Store, this), 0, 2);
    filters->addWidget(Combox[0], 0, 3);
    filters->addWidget(new QLabel(FrmAFindKalaTexts::Count, this), 0, 4);
    filters->addWidget(TxT[CountBox], 0, 5);
    filters->setColumnStretch(1, 1);
    QHBoxLayout* buttons = MDL_Leading_Button_Row({cmdSelect, cmdEdit, cmdDelete, cmdExit});
    auto* window = new QVBoxLayout(this);
    window->addLayout(filters);
    window->addWidget(MSH, 1);
    window->addLayout(buttons);
    resize(720, 480);
}

void frm_A_Find_Kala::fillStores()
{
    QComboBox* stores = Combox[0];
    stores->clear();
    stores->addItem(FrmAFindKalaTexts::All);
    Recordset rs;
    if (MDL_Open_Recordset(rs, ConH, QStringLiteral("SELECT Code_AN, Name_AN FROM A_TAnbar ORDER BY Code_AN"), RecordsetMode::Read))
        for (; !rs.eof(); rs.moveNext())
            stores->addItem(rs.value(1).toString(), rs.value(0).toString());
    stores->setCurrentIndex(0);
    stores->setEnabled(true);
}

// The count box takes 0 to 999; letters, a fraction or nothing list no goods.
qint32 frm_A_Find_Kala::count() const
{
    // "50" gives 50; "1.5", "ab" and an empty box give 0, and LIMIT 0 returns no rows. Persian
    // digits do not match either.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    const QString text = TxT[CountBox]->text().trimmed();
    return digits.match(text).hasMatch() ? text.toInt() : 0;
}

// The typed name is a bound pattern matched folded ("%" and "_" in it are plain characters), and
// the store is chosen by its code, the start of every goods code of it.
void frm_A_Find_Kala::SMA()
{
    const Dialect& dialect = ConH.dialect();
    // Seven columns in the order of Widths, the hidden second one being the key. A column added or
    // moved here has to be matched there.
    QString sql = QStringLiteral(
        "SELECT 0 AS \"رديف\", ID_K AS \" \", Code_K AS \"كد كالا\", Name_K AS \"نام كالا\", Num_K AS \"موجودي فعلي\", "
        "Name_VH AS \"واحد كالا\", Name_Kol AS \"انبار\" FROM AN_Kala WHERE BGN = 0");
    QVariantList params;
    const QString name = TxT[NameBox]->text();
    if (!name.isEmpty()) {
        sql += QStringLiteral(" AND ") + dialect.textMatch(QStringLiteral("Name_K"));
        params << QStringLiteral("%") + Dialect::likeLiteral(name) + QStringLiteral("%");
    }
    QComboBox* stores = Combox[0];
    // Index 0 is the entry for all stores. With store "01" the goods "0105003" are listed and
    // "0205003" are not; this rests on store codes of exactly two characters.
    if (stores->currentIndex() > 0) {
        sql += QStringLiteral(" AND substr(Code_K, 1, 2) = ?");
        params << stores->currentData().toString();
    }
    sql += QStringLiteral(" ORDER BY Code_K LIMIT ?");
    // Values are bound by position, so the count goes in last, after the name and the store, which
    // are there only when they filter.
    params << count();
    fillList(sql, params, Widths);
}

void frm_A_Find_Kala::cmdSelect_Click()
{
    // Without a current row nothing is stored and the window just closes; MDL_Anbar_FindKala takes
    // a g_Sel_ID_K still at 0 as no choice. The values are set before closing, since it reads them
    // once the window is done.
    const int row = currentRow();
    if (row >= 0) {
        g_Sel_ID_K = qint32(key(row));
        g_Sel_Code_K = code(row);
    }
    MDL_Form_Close(this);
}

void frm_A_Find_Kala::cmdEdit_Click()
{
    const auto& editor = warehouseWindows().goodsEditor;
    const int row = currentRow();
    if (cmdEdit->isHidden() || !editor || row < 0 || key(row) == 0)
        return;
    g_Sel_ID_K = qint32(key(row));
    g_Sel_Code_K = code(row);
    editor(this, key(row));
    MSH->setFocus(Qt::OtherFocusReason);
    SMA();
}

// Goods that note lines name stay: deleting them would leave the lines without their goods.
void frm_A_Find_Kala::cmdDelete_Click()
{
    const int row = currentRow();
    // The right is asked for last, so a hidden button or a list without a current row ends here
    // without questioning it.
    if (cmdDelete->isHidden() || row < 0 || !MDL_Can_Delete())
        return;
    const qint64 goods = key(row);
    if (MDL_Catalogue_In_Use(CatalogueRow::Goods, goods, code(row))) {
        MDL_Msgbox(CatalogueTexts::InUse, MsgKind::Stop);
        return;
    }
    const WriteResult removed =
        MDL_Delete_As_Read(this, Con_H, name(row), QStringLiteral("DELETE FROM A_Kala WHERE ID_K = ?"), {goods});
    // A failure leaves the list as it is. Other results list again, because the row is gone or was
    // changed meanwhile, but only a delete that was written is logged.
    if (removed == WriteResult::Failed)
        return;
    if (removed == WriteResult::Written)
        MDL_Service_Log(OperationKind::Delete, goods, windowTitle());
    SMA();
    MSH->setFocus(Qt::OtherFocusReason);
}

// True means the key is used up and goes no further, which is how Escape is swallowed here. "/"
// and the digits 0 to 9 look for a code; other printable characters, Persian digits among them,
// extend the name filter.
bool frm_A_Find_Kala::listKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (rowCount() > 0)
            cmdSelect_Click();
        return true;
    case Qt::Key_Backspace:
        TxT[NameBox]->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Escape:
        return true;
    default:
        break;
    }
    const QString text = event->text();
    if (text.size() != 1 || !text[0].isPrint() || event->modifiers().testFlag(Qt::ControlModifier))
        return false;
    // Set by Form_KeyDown on Ctrl+N: the next printable character typed in the list is dropped,
    // once.
    if (m_skipNextCharacter) {
        m_skipNextCharacter = false;
        return true;
    }
    if (text == QStringLiteral("/") || (text[0].isDigit() && text[0].unicode() < 128)) {
        // The comparison asks for the full code, so the beginning of one is not yet a match.
        typeAhead(text, [](const QString& code, const QString& typed) { return code == typed; });
        return true;
    }
    // setText raises textChanged, which runs SMA, so the list is filtered while the focus stays in
    // it.
    TxT[NameBox]->setText(TxT[NameBox]->text() + text);
    return true;
}

bool frm_A_Find_Kala::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MSH && event->type() == QEvent::KeyPress && listKey(static_cast<QKeyEvent*>(event)))
        return true;
    return Form::eventFilter(watched, event);
}

bool frm_A_Find_Kala::Form_KeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_N && event->modifiers() == Qt::ControlModifier)
        m_skipNextCharacter = true;
    return Form::Form_KeyDown(event);
}
