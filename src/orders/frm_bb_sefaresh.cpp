/*
 * Lets the user enter or change one row of BB_Sefartvk, with its benefactor, parts, price and
 * delivery place. The constructor builds the controls, their layout and the Enter order, then
 * opens the key waiting in g_Edit_BB_Sefaresh. L_Data fills the boxes from a row and keeps a stamp
 * of its values in m_read. S_Data reads the row again inside a transaction, compares it with that
 * stamp, writes the boxes and carries any refusal out as an OrderWrite. The new key and stamp
 * replace the old ones, and the SMS is sent, once that transaction has succeeded.
 */
#include "orders/frm_bb_sefaresh.h"

#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "documents/cash_controls.h"
#include "documents/choose_sharh.h"
#include "documents/payer_choice.h"
#include "documents/record_editor.h"
#include "documents/taken_code.h"
#include "forms_common/edit_keys.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/posted_record.h"
#include "forms_common/service_hooks.h"
#include "forms_common/standard_controls.h"
#include "forms_common/text_limit.h"
#include "orders/order_controls.h"
#include "orders/orders_texts.h"
#include "shell/users.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <limits>
#include <tuple>

namespace {

namespace FrmBbSefareshTexts {
const QString Caption = QStringLiteral("سفارش و ذبح گوسفند");
const QString Order = QStringLiteral(":سفارش");
const QString Date = QStringLiteral(":تاريخ");
const QString Count = QStringLiteral(":تعداد");
const QString Weight = QStringLiteral(":وزن كل");
const QString Kind = QStringLiteral("نوع سفارش:");
const QString Amount = QStringLiteral(":مبلغ");
const QString Rial = QStringLiteral("ريال");
const QString Intention = QStringLiteral(":نيت");
const QString Orderer = QStringLiteral(":سفارش دهنده");
const QString Parts = QStringLiteral("قطعات درخواستي");
const QString Place = QStringLiteral(":محل ذبح");
// The position in this list is what the Mohal column stores (0, 1 or 2), so reordering the entries
// or inserting one before the end changes the meaning of orders already saved.
const QStringList Places = {QStringLiteral("موسسه"), QStringLiteral("كشتارگاه"), QStringLiteral("محل خير")};
const QString Address = QStringLiteral(":آدرس");
const QString Extra = QStringLiteral("اطلاعات اختصاصي");
const QString Sender = QStringLiteral("BB_Save");
}

// Indexes into TxT. DescriptionBox holds a QPlainTextEdit and the others hold a QLineEdit, so
// box() serves all but that one.
enum Box { CodeBox, WeightBox, IntentionBox, OrdererBox, MeatBox, AddressBox, DescriptionBox, CountBox, TagBox };
// Indexes into Z_Select.
enum Select { AccountBox, KindBox, ExtraBox };
constexpr int GeneralBox = 0;
constexpr int ParticipatingBox = 1;
// S_Data narrows the typed code to 32 bits: 2147483648 would turn into -2147483648. checkInput
// compares against this limit to keep such a number out.
constexpr qint64 LargestCode = std::numeric_limits<qint32>::max();
constexpr qint64 LargestPrice = std::numeric_limits<qint32>::max();
constexpr qint64 AddressLength = 100;

// What became of a save. The transaction's function can return just true or false, so S_Data sets
// one of these beside it and picks the message from it afterwards.
enum class OrderWrite { Written, Taken, Posted, Gone, Changed, Failed };

// What the window writes of an order, named by its save as read: a slaughter or a delivery
// recorded meanwhile by their own windows is neither written nor a reason to refuse.
QStringList orderColumns()
{
    // L_Data stamps these columns and S_Data compares them before writing. A column newly written
    // by S_Data belongs here too, otherwise another workstation's change to it would be
    // overwritten unnoticed. ID_U and ID_SH are written but left out, so they take no part in the
    // comparison.
    return QStringList{QStringLiteral("Code_BB"), QStringLiteral("Date_BB"), QStringLiteral("ID_K_SetN"),
                       QStringLiteral("Code_K"), QStringLiteral("Code_KM"), QStringLiteral("ID_BB_Noe"),
                       QStringLiteral("Vazn"), QStringLiteral("Num_Zebh"), QStringLiteral("Price"),
                       QStringLiteral("Niat"), QStringLiteral("Sefartvk"), QStringLiteral("Gosht"),
                       QStringLiteral("Mohal"), QStringLiteral("ADD_BB"), QStringLiteral("ID_KN_X1"),
                       QStringLiteral("Matn_BB"), QStringLiteral("Zebh_Pelak"), QStringLiteral("BGN")}
           + MDL_Ordered_Parts();
}

// A chosen benefactor's address goes into an empty address box; a typed one stays.
void fillAddress(frm_BB_Sefaresh& w, bool general)
{
    // Any text counts as filled, including an address put in by an earlier choice: choosing a
    // second benefactor leaves the first one's address until the box is emptied.
    if (!w.box(AddressBox)->text().isEmpty())
        return;
    // The two kinds of benefactor have their own tables and key columns, so the flag has to select
    // the statement and the box read below alike.
    const QString sql = general ? QStringLiteral("SELECT Get_Add(ID_AKx, P_ADD) FROM K_Velmar WHERE Code_K = ?")
                                : QStringLiteral("SELECT Get_Add(ID_AKx, P_ADD) FROM K_Velmar_M WHERE Code_KM = ?");
    // A null result turns into empty text here, which leaves the box empty.
    const qint64 code = qint64(w.payer().box(general)->z_ID());
    MDL_Show_Stored(w.box(AddressBox), MDL_Find_Data(Con_H, sql, {code}).toString());
}

// Returns the choice of benefactor and the parts it made.
std::pair<PayerChoice*, PartCounts*> createFields(frm_BB_Sefaresh& w)
{
    // Nine digits keep a typed code at 999999999 or less, within 32 bits, and two digits keep the
    // count at 99 or less. DescriptionBox is missing because a QPlainTextEdit has no maximum
    // length of its own.
    const std::pair<int, int> lengths[] = {{CodeBox, 9},   {WeightBox, 8},  {IntentionBox, 50}, {OrdererBox, 50},
                                           {MeatBox, 7},   {AddressBox, 50}, {CountBox, 2},      {TagBox, 50}};
    for (const auto& [index, length] : lengths)
        w.TxT.create<QLineEdit>(&w, index)->setMaxLength(length);
    for (int index : {CodeBox, CountBox})
        MDL_Digits_Only(w.box(index));
    for (int index : {WeightBox, MeatBox})
        MDL_Digits_Only(w.box(index), true);
    // The length limit has to come from MDL_Limit_Text, and Tab is set to move on to the next
    // control instead of being typed into the text.
    auto* description = w.TxT.create<QPlainTextEdit>(&w, DescriptionBox);
    MDL_Limit_Text(description, 100);
    description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    description->setTabChangesFocus(true);

    w.Z_Date.create(&w, 0);
    MDL_Bind_Account(w.Z_Select.create(&w, AccountBox));
    MDL_Bind_Code_Table(w.Z_Select.create(&w, KindBox), "BB_Noe", "ID_BB_Noe", "Name_BB_Noe", FrmBbSefareshTexts::Kind);
    // Bound without a caption: the constructor gives it g_KNX1 once the window has passed its
    // guard.
    MDL_Bind_Extra_Code(w.Z_Select.create(&w, ExtraBox), QString());
    auto* payer = new PayerChoice(&w, w.ChBox, w.Z_SH, GeneralBox, ParticipatingBox);
    // The flag is captured by value because the loop variable is gone when the signal arrives. The
    // window is the connection's context object, so the connection ends with it and the captured
    // reference is not used afterwards.
    for (bool general : {true, false})
        QObject::connect(payer->box(general), &::Z_SH::Selected, &w, [&w, general] { fillAddress(w, general); });
    MDL_Create_Amount(&w, w.Z_Price, w.lblHorof);
    auto* parts = new PartCounts(&w, w.CheBox, w.TxTL);
    w.Combox.create(&w, 0)->addItems(FrmBbSefareshTexts::Places);
    return {payer, parts};
}

// Arranges controls that exist already, so createFields must have run and the window must hold its
// payer and parts. The returned layout is not yet set on the window; the constructor passes it to
// layOutEntry.
QVBoxLayout* fieldsLayout(frm_BB_Sefaresh& w)
{
    auto* head = new QGridLayout;
    head->addWidget(new QLabel(FrmBbSefareshTexts::Order, &w), 0, 0);
    head->addWidget(w.TxT[CodeBox], 0, 1);
    head->addWidget(new QLabel(FrmBbSefareshTexts::Date, &w), 0, 2);
    head->addWidget(w.Z_Date[0], 0, 3);
    head->addWidget(w.Z_Select[AccountBox], 1, 0, 1, 4);
    head->setColumnStretch(3, 1);

    auto* order = new QGridLayout;
    order->addWidget(new QLabel(FrmBbSefareshTexts::Count, &w), 0, 0);
    order->addWidget(w.TxT[CountBox], 0, 1);
    order->addWidget(new QLabel(FrmBbSefareshTexts::Weight, &w), 0, 2);
    order->addWidget(w.TxT[WeightBox], 0, 3);
    order->addWidget(w.Z_Select[KindBox], 1, 0, 1, 5);
    order->addWidget(new QLabel(FrmBbSefareshTexts::Amount, &w), 2, 0);
    order->addWidget(w.Z_Price[0], 2, 1, 1, 2);
    order->addWidget(new QLabel(FrmBbSefareshTexts::Rial, &w), 2, 3);
    order->addWidget(w.lblHorof[0], 3, 0, 1, 5);
    order->addWidget(new QLabel(FrmBbSefareshTexts::Intention, &w), 4, 0);
    order->addWidget(w.TxT[IntentionBox], 4, 1, 1, 4);
    order->addWidget(new QLabel(FrmBbSefareshTexts::Orderer, &w), 5, 0);
    order->addWidget(w.TxT[OrdererBox], 5, 1, 1, 4);
    order->setColumnStretch(4, 1);

    QWidget* parts = w.parts().frame(FrmBbSefareshTexts::Parts);
    // The cast is unchecked: the frame made by PartCounts must carry a QGridLayout. The meat
    // weight goes into its row 2, which has to stay free of the part boxes.
    auto* partsGrid = static_cast<QGridLayout*>(parts->layout());
    partsGrid->addWidget(new QLabel(OrderTexts::MeatWeight, parts), 2, 0);
    partsGrid->addWidget(w.TxT[MeatBox], 2, 1);
    partsGrid->addWidget(new QLabel(OrderTexts::Kilogram, parts), 2, 2);

    auto* place = new QGridLayout;
    place->addWidget(new QLabel(FrmBbSefareshTexts::Place, &w), 0, 0);
    place->addWidget(w.Combox[0], 0, 1);
    place->addWidget(new QLabel(FrmBbSefareshTexts::Address, &w), 1, 0);
    place->addWidget(w.TxT[AddressBox], 1, 1, 1, 2);
    place->setColumnStretch(2, 1);

    auto* extra = new QGroupBox(FrmBbSefareshTexts::Extra, &w);
    (new QVBoxLayout(extra))->addWidget(w.Z_Select[ExtraBox]);

    auto* notes = new QGridLayout;
    notes->addWidget(new QLabel(OrderTexts::Remarks, &w), 0, 0, Qt::AlignTop);
    notes->addWidget(w.TxT[DescriptionBox], 0, 1);
    w.TxT[DescriptionBox]->setMaximumHeight(60);
    notes->addWidget(new QLabel(OrderTexts::Pelak, &w), 1, 0);
    notes->addWidget(w.TxT[TagBox], 1, 1);

    // The order beside where and how it is delivered: one column of all of it is taller than a
    // 768-line screen.
    auto* orderColumn = new QVBoxLayout;
    orderColumn->addLayout(head);
    orderColumn->addWidget(w.payer().frame());
    orderColumn->addLayout(order);
    // The stretch takes up the spare height, so the shorter column keeps its fields together at
    // the top instead of spreading them out.
    orderColumn->addStretch(1);
    auto* deliveryColumn = new QVBoxLayout;
    deliveryColumn->addWidget(parts);
    deliveryColumn->addLayout(place);
    deliveryColumn->addWidget(extra);
    deliveryColumn->addLayout(notes);
    deliveryColumn->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(orderColumn, 1);
    columns->addLayout(deliveryColumn, 1);
    auto* window = new QVBoxLayout;
    window->addLayout(columns);
    return window;
}

// Says where Enter leads from each control: code, date, account, the benefactor, kind, count,
// weight, price and on to the Save button. The benefactor's own steps are appended at the end and
// given the kind box as the place to continue. A new control needs its own step and a change to
// the step before it. After the address, the description box is the alternative to the extra-code
// box.
QList<EnterStep> enterSteps(frm_BB_Sefaresh& w)
{
    return QList<EnterStep>{
        MDL_Filled_Step(w.box(CodeBox), w.Z_Date[0]),
        {w.Z_Date[0], [&w] { return w.Z_Select[AccountBox]; }},
        {w.Z_Select[AccountBox], [&w] { return w.ChBox[0]; }},
        {w.Z_Select[KindBox], [&w] { return w.TxT[CountBox]; }},
        MDL_Filled_Step(w.box(CountBox), w.TxT[WeightBox]),
        MDL_Filled_Step(w.box(WeightBox), w.Z_Price[0]),
        {w.Z_Price[0], [&w] { return w.TxT[IntentionBox]; }},
        MDL_Filled_Step(w.box(IntentionBox), w.TxT[OrdererBox]),
        MDL_Filled_Step(w.box(OrdererBox), w.CheBox[0]),
        {w.CheBox[0], [&w] { return w.CheBox[1]; }},
        {w.CheBox[1], [&w] { return w.CheBox[2]; }},
        {w.CheBox[2], [&w] { return w.CheBox[3]; }},
        {w.CheBox[3], [&w] { return w.TxT[MeatBox]; }},
        MDL_Filled_Step(w.box(MeatBox), w.Combox[0]),
        {w.Combox[0], [&w] { return w.TxT[AddressBox]; }},
        {w.TxT[AddressBox], [&w] { return MDL_Extra_Code_Or(w.Z_Select[ExtraBox], w.TxT[DescriptionBox]); }},
        {w.Z_Select[ExtraBox], [&w] { return w.TxT[DescriptionBox]; }},
        MDL_Description_Step(&w, w.descriptionBox(), w.TxT[TagBox]),
        MDL_Filled_Step(w.box(TagBox), w.cmdSave),
    } + w.payer().steps(w.Z_Select[KindBox]);
}
}

frm_BB_Sefaresh::frm_BB_Sefaresh(QWidget* parent)
    : MoneyEntryForm(parent, QStringLiteral("frm_BB_Sefaresh"), FrmBbSefareshTexts::Caption, &g_Edit_BB_Sefaresh)
{
    // Stored before anything else is built, since the layout and the Enter steps reach both
    // objects through payer() and parts().
    std::tie(m_payer, m_parts) = createFields(*this);
    createEntryButtons(ButtonOrder::SaveFirst);
    layOutEntry(fieldsLayout(*this), ButtonOrder::SaveFirst, QSize(980, 520));
    // The list reads cmdSave and the other control pointers while it is being made, so the buttons
    // and fields have to exist by now.
    m_enter.setSteps(enterSteps(*this));
    // A refused window stays built but opens no record.
    if (!MDL_Form_Guard(this))
        return;
    Z_Select[ExtraBox]->setZ_Caption(g_KNX1);
    openHandedOver(g_Edit_BB_Sefaresh);
}

// Gives nullptr for DescriptionBox, whose control is not a QLineEdit; descriptionBox() reaches
// that one.
QLineEdit* frm_BB_Sefaresh::box(int index) const
{
    return qobject_cast<QLineEdit*>(TxT[index]);
}

// The unchecked cast holds because createFields puts a QPlainTextEdit at this index.
QPlainTextEdit* frm_BB_Sefaresh::descriptionBox() const
{
    return static_cast<QPlainTextEdit*>(TxT[DescriptionBox]);
}

void frm_BB_Sefaresh::cmdNew_Click()
{
    // Tested before anything is cleared, so a user without the right to add keeps the order on
    // screen.
    if (!MDL_Can_Add())
        return;
    clearForNew();
    Combox[0]->setCurrentIndex(0);
    // The code is a proposal and reserves nothing: another workstation may save it first, which
    // S_Data then meets as OrderWrite::Taken.
    MDL_Show_Next_Code(box(CodeBox), QStringLiteral("Code_BB"), QStringLiteral("BB_Sefartvk"));
}

// Shows the order with this code. The boxes and the stamp are emptied before the read, so neither
// a failed read nor a missing row leaves the previous order's values or stamp behind.
void frm_BB_Sefaresh::L_Data(qint64 code)
{
    MDL_Form_Clear(this);
    m_read.forget();
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H, QStringLiteral("SELECT * FROM BB_Sefartvk WHERE Code_BB = ?"), RecordsetMode::Read,
                            {code}))
        return;
    if (rs.eof()) {
        forgetGoneOrder();
        return;
    }
    // Stamped from the row and not from the boxes, because several values are converted for
    // display and would no longer compare equal to what is stored.
    m_read.take(rs, orderColumns());
    const auto value = [&rs](const char* column) { return rs.value(QLatin1String(column)); };
    const auto text = [&value](const char* column) { return MDL_Null_To_Empty(value(column)).toString(); };
    box(CodeBox)->setText(text("Code_BB"));
    Z_Date[0]->setText(text("Date_BB"));
    Z_Select[AccountBox]->setZ_ID(value("ID_K_SetN").toInt());
    m_payer->load(value("Code_K"), value("Code_KM"));
    Z_Select[KindBox]->setZ_ID(value("ID_BB_Noe").toInt());
    box(WeightBox)->setText(MDL_Weight_Text(value("Vazn")));
    box(CountBox)->setText(text("Num_Zebh"));
    Z_Price[0]->setPrice(value("Price").toLongLong());
    // Taken from the price box, so the price has to be set first.
    lblHorof[0]->setText(Z_Price[0]->Horof());
    MDL_Show_Stored(box(IntentionBox), text("Niat"));
    MDL_Show_Stored(box(OrdererBox), text("Sefartvk"));
    m_parts->load(rs, MDL_Ordered_Parts());
    box(MeatBox)->setText(MDL_Weight_Text(value("Gosht")));
    // The stored number is the list position: 1 shows the second place, and null reads as 0, the
    // first. A number outside the list leaves nothing selected.
    Combox[0]->setCurrentIndex(value("Mohal").toInt());
    MDL_Show_Stored(box(AddressBox), text("ADD_BB"));
    // S_Data makes the same test before writing, so where the extra code is not in use the column
    // keeps its stored value.
    if (MDL_Extra_Code_In_Use(Z_Select[ExtraBox]))
        Z_Select[ExtraBox]->setZ_ID(value("ID_KN_X1").toInt());
    descriptionBox()->setPlainText(text("Matn_BB"));
    MDL_Show_Stored(box(TagBox), text("Zebh_Pelak"));
    if (TxT[CodeBox]->isEnabled())
        TxT[CodeBox]->setFocus(Qt::OtherFocusReason);
}

// The order was deleted on another workstation: said, and the window cleared for a new one.
void frm_BB_Sefaresh::forgetGoneOrder()
{
    MDL_Tell_Record_Gone(this);
    MDL_Form_Clear(this);
    // From here on the window stands for a new order. A stamp left from the deleted one does no
    // harm to that, since S_Data looks at the stamp just for a code above 0.
    m_code = 0;
    g_Edit_BB_Sefaresh = 0;
}

// The checks run in the order written and stop at the first that fails, so one problem is dealt
// with at a time. Count, intention, orderer, meat weight and description are not checked here.
bool frm_BB_Sefaresh::checkInput()
{
    if (!MDL_Check_Required(TxT[CodeBox], CheckRule::Positive) || !MDL_Check_Required(TxT[WeightBox], CheckRule::Positive)
        || !MDL_Check_Required(Z_Select[AccountBox], CheckRule::NotEmpty)
        || !MDL_Check_Required(Z_Select[KindBox], CheckRule::NotEmpty) || !m_payer->checkRequired()
        || !MDL_Check_Required(Z_Price[0], CheckRule::NotEmpty)
        || !MDL_Check_Extra_Code(Z_Select[ExtraBox]))
        return false;
    return MDL_Check_At_Most(TxT[CodeBox], MDL_Box_Number(box(CodeBox)), LargestCode)
           && MDL_Check_At_Most(Z_Price[0], Z_Price[0]->Price(), LargestPrice)
           && MDL_Check_At_Most(TxT[AddressBox], box(AddressBox)->text().size(), AddressLength);
}

// Writes the boxes to the order stored under `code`, or adds an order when `code` is 0. Returns
// true once the transaction has succeeded; on false the window's key and stamp stay as they were,
// except that a deleted order clears the window.
bool frm_BB_Sefaresh::S_Data(qint64 code)
{
    // The typed code may differ from `code`: with order 120 open and 125 typed, row 120 is looked
    // up and its Code_BB becomes 125.
    const qint32 typed = qint32(MDL_Box_Number(box(CodeBox)));
    OrderWrite written = OrderWrite::Failed;
    ReadStamp stored;  // the order as this save leaves it, named by the next one
    const bool saved = MDL_Run_In_Transaction(Con_H, FrmBbSefareshTexts::Sender, [&] {
        // An exit that sets nothing more specific counts as Failed, for which no message follows
        // after the transaction.
        written = OrderWrite::Failed;
        Recordset rs;
        if (!MDL_Open_Recordset(rs, Con_H, QStringLiteral("SELECT * FROM BB_Sefartvk WHERE Code_BB = ?"),
                                RecordsetMode::Update, {code}))
            return false;
        // Runs before the test for a missing row, so it is also called with an empty recordset
        // when the order is new.
        if (MDL_Is_Posted(rs)) {
            written = OrderWrite::Posted;
            return false;
        }
        // Without this test the missing row would reach addNew below, and an order deleted
        // elsewhere would come back.
        if (code > 0 && rs.eof()) {
            written = OrderWrite::Gone;
            return false;
        }
        // A changed row is refused as a whole and nothing is merged. Without a stamp there is
        // nothing to compare with, and the row is written as it stands.
        if (code > 0 && m_read.isTaken()) {
            if (!m_read.heldBy(rs)) {
                written = OrderWrite::Changed;
                return false;
            }
            rs.matchAsRead(m_read.columns());
        }
        // An empty recordset can mean just a new order by now, as a missing row for a code above 0
        // has been turned away.
        if (rs.eof() && !rs.addNew())
            return false;
        // The order's own columns and the tag only: a slaughter or a delivery is never written here.
        rs.setValue(QStringLiteral("Code_BB"), typed);
        rs.setValue(QStringLiteral("Date_BB"), MDL_Column_Text(Z_Date[0]->Text()));
        rs.setValue(QStringLiteral("ID_K_SetN"), Z_Select[AccountBox]->z_ID());
        m_payer->write(rs);
        rs.setValue(QStringLiteral("ID_BB_Noe"), Z_Select[KindBox]->z_ID());
        rs.setValue(QStringLiteral("Vazn"), MDL_Weight_Value(box(WeightBox)->text()));
        rs.setValue(QStringLiteral("Num_Zebh"), qint32(MDL_Val(box(CountBox)->text())));
        rs.setValue(QStringLiteral("Price"), Z_Price[0]->Price());
        rs.setValue(QStringLiteral("Niat"), MDL_Column_Text(MDL_Stored_Letters(box(IntentionBox)->text())));
        rs.setValue(QStringLiteral("Sefartvk"), MDL_Column_Text(MDL_Stored_Letters(box(OrdererBox)->text())));
        m_parts->write(rs, MDL_Ordered_Parts());
        rs.setValue(QStringLiteral("Gosht"), MDL_Weight_Value(box(MeatBox)->text()));
        // With nothing selected the index is -1, which is stored as 0, the first place.
        rs.setValue(QStringLiteral("Mohal"), qMax(0, Combox[0]->currentIndex()));
        rs.setValue(QStringLiteral("ADD_BB"), MDL_Column_Text(MDL_Stored_Letters(box(AddressBox)->text())));
        if (MDL_Extra_Code_In_Use(Z_Select[ExtraBox]))
            rs.setValue(QStringLiteral("ID_KN_X1"), Z_Select[ExtraBox]->z_ID());
        rs.setValue(QStringLiteral("Matn_BB"), MDL_Column_Text(MDL_Stored_Letters(descriptionBox()->toPlainText())));
        rs.setValue(QStringLiteral("Zebh_Pelak"), MDL_Column_Text(MDL_Stored_Letters(box(TagBox)->text().trimmed())));
        // This is the code the user logs in with, not the key of the user's row, which is g_ID_U.
        rs.setValue(QStringLiteral("ID_U"), g_Code_U);
        // Set on edits as well as on new orders, so a save makes the order active whatever status
        // it had.
        rs.setValue(QStringLiteral("BGN"), RecordStatus::Active);
        rs.setValue(QStringLiteral("ID_SH"), g_ID_SH);
        AppError error;
        if (rs.save(false, &error)) {
            // Kept in a local until the transaction has succeeded: if it fails after this point,
            // m_read still describes the row as it was read.
            stored.take(rs, orderColumns());
            written = OrderWrite::Written;
            return true;
        }
        // The typed code belongs to another order. This is told apart from other errors so that
        // the user can be offered a new code below.
        if (MDL_Is_Taken_Code(error)) {
            written = OrderWrite::Taken;
            return false;
        }
        // The row changed between the read above and this write, so it ends the same way as a
        // failed stamp comparison.
        if (MDL_Row_Changed_Meanwhile(error)) {
            written = OrderWrite::Changed;
            return false;
        }
        // Other errors are reported here, and the outcome stays Failed so that they are not
        // reported twice.
        MDL_Error_Handler(this, error, FrmBbSefareshTexts::Sender);
        return false;
    });
    // These messages wait until the transaction is over, so that an open dialog does not hold it.
    if (!saved) {
        if (written == OrderWrite::Taken)
            MDL_Ask_New_Code(box(CodeBox), "Code_BB", "BB_Sefartvk");
        else if (written == OrderWrite::Posted)
            MDL_Tell_Posted(this);
        else if (written == OrderWrite::Gone)
            forgetGoneOrder();
        else if (written == OrderWrite::Changed)
            showChangedMeanwhile();
        return false;
    }
    // The next save must look the order up by the code it has now, which differs from the old one
    // when the user changed it.
    m_code = typed;
    // Keeping the older stamp would make the next save from this window take its own changes for
    // another workstation's.
    m_read = stored;
    g_Edit_BB_Sefaresh = 0;
    g_Is_Save = true;
    // The message names the order's intention for "@BABAT"; the amount is the price as typed.
    MDL_Service_Send_Transaction_Sms(this, typed, box(IntentionBox)->text(), Z_Price[0]->Price(), Z_Date[0]->Text(),
                                     m_payer->code(), m_payer->smsKind());
    MDL_Form_Mode(this);
    return true;
}

