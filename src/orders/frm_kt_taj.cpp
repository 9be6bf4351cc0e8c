/*
 * Edits one wreath order, a row of KT_Marasem keyed by Code_TJ, on top of the RecordEditor base.
 * readRow and writeRow carry the same columns between the row and the boxes, and checkInput
 * refuses values the columns cannot hold. Who placed the order is one of three options:
 * chooseParty switches them, chosenParty reads them back, and the choice decides which of Code_K,
 * Code_KM and Name_TJ gets a value. The "+" button or F5 starts a new order from the latest one,
 * and printing passes on only the code.
 */
#include "orders/frm_kt_taj.h"

#include "controls/z_add.h"
#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/data_helpers.h"
#include "documents/cash_controls.h"
#include "forms_common/edit_keys.h"
#include "forms_common/input_helpers.h"
#include "orders/order_controls.h"
#include "orders/orders_texts.h"
#include "print_rows/wreath_order_rows.h"
#include "report_engine/report_launch.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <limits>

namespace {

namespace FrmKtTajTexts {
const QString Caption = QStringLiteral("سفارش تاج گل");
const QString PrintTitle = QStringLiteral("فرم تاج گل");
const QString PrintLayout = QStringLiteral("KT_R_Print");
const QString Code = QStringLiteral(":كد قبض");
const QString Registered = QStringLiteral(":تاريخ ثبت");
const QString Party = QStringLiteral("سفارش دهنده");
const QString FreeName = QStringLiteral("آزاد:               نام:");
const QString Donor = QStringLiteral(":اهدا كننده");
const QString Deceased = QStringLiteral(":نام مرحوم/مرحومه");
const QString OrderKind = QStringLiteral(":نوع سفارش");
const QString Tel = QStringLiteral(":تلفن");
const QString Fax = QStringLiteral(":فكس");
const QString Mobile = QStringLiteral(":همراه");
const QString CeremonyAddress = QStringLiteral(":آدرس مراسم");
const QString Income = QStringLiteral("كد حساب درآمد");
const QString CeremonyDate = QStringLiteral(":تاريخ مراسم");
const QString CeremonyKind = QStringLiteral(":نوع مراسم");
const QString ReturnDate = QStringLiteral(":تاريخ برگشت");
const QString Amount = QStringLiteral(":مبلغ تعهد");
const QString Plus = QStringLiteral("+");
const QString PlusTip = QStringLiteral("پيش فرض از آخرين سفارش ذخيره شده  (F5)");
}

// createControls makes each of these boxes except CodeBox, which must already exist when layOut
// places it.
enum Box { CodeBox, FreeNameBox, DonorBox, TelBox, FaxBox, MobileBox, RemarksBox, CeremonyAddressBox };
enum Select { OrderKindBox, IncomeBox, CeremonyKindBox, DeceasedBox };
// The values index ChBox and, for the first two, Z_SH as well. FreeParty has no Z_SH box, so code
// that indexes Z_SH by party must rule it out first.
enum Party { GeneralParty, ParticipatingParty, FreeParty };

// The columns' widths: a longer text or a larger amount is refused, never stored cut.
constexpr qint64 LargestCode = 999999;
// This is 2147483647, so a price of 3000000000 is refused although the price box can hand over a
// larger number than the column takes.
constexpr qint64 LargestPrice = std::numeric_limits<qint32>::max();
constexpr qint64 AddressLength = 100;

}

frm_KT_Taj::frm_KT_Taj(QWidget* parent)
    : RecordEditor({"KT_Marasem", "Code_TJ", LargestCode, FrmKtTajTexts::Caption, true}, &g_Edit_KT_Taj, parent)
{
    setObjectName(QStringLiteral("frm_KT_Taj"));
    // The order of these calls matters: layOut and setEnterSteps use boxes and buttons made by the
    // two calls before them, and openRecord comes last because readRow writes into all of those
    // boxes.
    createCommonControls();
    createControls();
    layOut();
    setEnterSteps();
    openRecord();
}

void frm_KT_Taj::createControls()
{
    // The box stops the typing at the length given here. The free text of the ceremony's street
    // address is not a TxT box, so checkInput measures that one instead.
    const std::pair<int, int> lengths[] = {{FreeNameBox, 50}, {DonorBox, 50},   {TelBox, 10},     {FaxBox, 10},
                                           {MobileBox, 11},   {RemarksBox, 100}, {CeremonyAddressBox, 100}};
    for (const auto& [box, length] : lengths) {
        QLineEdit* edit = TxT.create(this, box);
        edit->setMaxLength(length);
    }
    for (int box : {TelBox, FaxBox, MobileBox})
        MDL_Digits_Only(TxT[box]);
    // 0 is the registration date (Date_TJ), 1 the ceremony date (Date_M) and 2 the return date
    // (Date_B).
    for (int date = 0; date < 3; ++date)
        Z_Date.create(this, date);
    MDL_Bind_Code_Table(Z_Select.create(this, OrderKindBox), "KT_Taj", "ID_KT_Taj", "Name_KT_Taj", FrmKtTajTexts::OrderKind);
    MDL_Bind_Code_Table(Z_Select.create(this, IncomeBox), "K_SetN", "ID_K_SetN", "Name_K_SetN", FrmKtTajTexts::Income);
    MDL_Bind_Code_Table(Z_Select.create(this, CeremonyKindBox), "KT_Noe", "ID_KT_Noe", "Name_KT_Noe", FrmKtTajTexts::CeremonyKind);
    MDL_Bind_Code_Table(Z_Select.create(this, DeceasedBox), "KT_Marhom", "ID_KT_Marhom", "Name_KT_Marhom", FrmKtTajTexts::Deceased);
    // The leading :: is needed because the member Z_Select hides the class of the same name inside
    // this form.
    connect(Z_Select[DeceasedBox], &::Z_Select::Selected, this, &frm_KT_Taj::fillAddressFromDeceased);

    ChBox.create(this, GeneralParty, OrderTexts::General);
    ChBox.create(this, ParticipatingParty, OrderTexts::Participating);
    ChBox.create(this, FreeParty, FrmKtTajTexts::FreeName);
    // The flag separates the two kinds of benefactor: true for the general one, false for the
    // participating one.
    MDL_Bind_Benefactor(Z_SH.create(this, GeneralParty), true);
    MDL_Bind_Benefactor(Z_SH.create(this, ParticipatingParty), false);
    for (int option : {GeneralParty, ParticipatingParty, FreeParty})
        connect(ChBox[option], &QRadioButton::toggled, this, [this, option](bool on) {
            // Switching from one radio button to another emits toggled twice, off for the old and
            // on for the new; only the second may choose the party.
            if (on)
                chooseParty(option);
        });
    // The free name box and both benefactor boxes must exist by now, since this call shows one of
    // the three and hides the others.
    chooseParty(GeneralParty);

    Z_Add.create(this, 0);
    // Built enabled as every other control, so that the first switch of state disables it too.
    Z_Price.create(this, 0)->setEnabled(true);
    Z_Price[0]->setIS_Empty(false);

    // Print belongs to the browse state, "+" to the edit state: built in the state they start from.
    cmdPrint = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdPrint"), OrderTexts::Print);
    cmdPrint->setEnabled(false);
    cmdSNew = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSNew"), FrmKtTajTexts::Plus);
    cmdSNew->setToolTip(FrmKtTajTexts::PlusTip);
}

void frm_KT_Taj::layOut()
{
    auto* head = new QGridLayout;
    head->addWidget(new QLabel(FrmKtTajTexts::Code, this), 0, 0);
    head->addWidget(TxT[CodeBox], 0, 1);
    head->addWidget(new QLabel(FrmKtTajTexts::Registered, this), 0, 2);
    head->addWidget(Z_Date[0], 0, 3);

    auto* party = new QGroupBox(FrmKtTajTexts::Party, this);
    auto* partyGrid = new QGridLayout(party);
    // Adding the widgets to this layout makes them children of the group box. All three radio
    // buttons move together, so they keep excluding one another.
    partyGrid->addWidget(ChBox[GeneralParty], 0, 0);
    partyGrid->addWidget(Z_SH[GeneralParty], 0, 1);
    partyGrid->addWidget(ChBox[ParticipatingParty], 1, 0);
    partyGrid->addWidget(Z_SH[ParticipatingParty], 1, 1);
    partyGrid->addWidget(ChBox[FreeParty], 2, 0);
    partyGrid->addWidget(TxT[FreeNameBox], 2, 1);
    partyGrid->setColumnStretch(1, 1);

    auto* order = new QGridLayout;
    int row = 0;
    // The helper captures row by reference and uses its value at the moment of the call. A label
    // goes into the given column and its field into the next: the donor fills columns 0 and 1, the
    // mobile, called with 2, fills columns 2 and 3 of the same row. The row advances only at ++row
    // or row++, so two calls in a row share a line.
    const auto labelled = [&](const QString& label, QWidget* field, int column = 0) {
        order->addWidget(new QLabel(label, this), row, column);
        order->addWidget(field, row, column + 1);
    };
    // The mobile beside the donor: a row of its own makes the window taller than a 768-line
    // screen.
    labelled(FrmKtTajTexts::Donor, TxT[DonorBox]);
    labelled(FrmKtTajTexts::Mobile, TxT[MobileBox], 2);
    ++row;
    order->addWidget(Z_Select[DeceasedBox], row++, 0, 1, 4);
    order->addWidget(Z_Select[OrderKindBox], row++, 0, 1, 4);
    labelled(FrmKtTajTexts::Tel, TxT[TelBox]);
    labelled(FrmKtTajTexts::Fax, TxT[FaxBox], 2);
    ++row;
    order->addWidget(Z_Add[0], row++, 0, 1, 4);
    order->addWidget(new QLabel(FrmKtTajTexts::CeremonyAddress, this), row, 0);
    order->addWidget(TxT[CeremonyAddressBox], row++, 1, 1, 3);
    order->addWidget(Z_Select[IncomeBox], row++, 0, 1, 4);
    labelled(FrmKtTajTexts::CeremonyDate, Z_Date[1]);
    ++row;
    order->addWidget(Z_Select[CeremonyKindBox], row++, 0, 1, 4);
    labelled(FrmKtTajTexts::ReturnDate, Z_Date[2]);
    ++row;
    order->addWidget(new QLabel(OrderTexts::Remarks, this), row, 0);
    order->addWidget(TxT[RemarksBox], row++, 1, 1, 3);
    labelled(FrmKtTajTexts::Amount, Z_Price[0]);
    // Column 3 takes the spare width; the fields that span several columns reach into it and grow
    // with the window.
    order->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdPrint, cmdSNew, cmdExit, cmdNew, cmdSave, cmdCancel})
        buttons->addWidget(button);

    auto* window = new QVBoxLayout(this);
    window->addLayout(head);
    window->addWidget(party);
    window->addLayout(order);
    window->addLayout(buttons);
    // Wide enough for the address row's region and street names beside its free text.
    resize(680, 640);
}

QWidget* frm_KT_Taj::shownOrNull(QWidget* box) const
{
    // isHidden tells whether the box itself was hidden, as chooseParty does. isVisible would also
    // be false for every box while the window is not yet on screen.
    return box->isHidden() ? nullptr : box;
}

void frm_KT_Taj::setEnterSteps()
{
    QLineEdit* code = TxT[CodeBox];
    // The targets are functions, so they are worked out when Enter is pressed and follow the
    // option chosen at that time. An option whose own box is hidden gives no next box. The free
    // name's step also writes: it copies the name to an empty donor before moving on.
    setEnterChain({
        MDL_Filled_Step(code, Z_Date[0]),
        {Z_Date[0], [this] { return ChBox[GeneralParty]; }},
        {ChBox[GeneralParty], [this] { return shownOrNull(Z_SH[GeneralParty]); }},
        {ChBox[ParticipatingParty], [this] { return shownOrNull(Z_SH[ParticipatingParty]); }},
        {ChBox[FreeParty], [this] { return shownOrNull(TxT[FreeNameBox]); }},
        {Z_SH[GeneralParty], [this] { return ChBox[ParticipatingParty]; }},
        {Z_SH[ParticipatingParty], [this] { return ChBox[FreeParty]; }},
        // The donor is most often the one who ordered: an empty donor takes the name.
        {TxT[FreeNameBox],
         [this] {
             if (TxT[DonorBox]->text().isEmpty())
                 TxT[DonorBox]->setText(TxT[FreeNameBox]->text());
             return TxT[DonorBox];
         }},
        {TxT[DonorBox], [this] { return Z_Select[DeceasedBox]; }},
        {Z_Select[DeceasedBox], [this] { return Z_Select[OrderKindBox]; }},
        {Z_Select[OrderKindBox], [this] { return TxT[TelBox]; }},
        {TxT[TelBox], [this] { return TxT[FaxBox]; }},
        {TxT[FaxBox], [this] { return TxT[MobileBox]; }},
        {TxT[MobileBox], [this] { return Z_Add[0]; }},
        {Z_Add[0], [this] { return Z_Select[IncomeBox]; }},
        {Z_Select[IncomeBox], [this] { return Z_Date[1]; }},
        {Z_Date[1], [this] { return Z_Select[CeremonyKindBox]; }},
        {Z_Select[CeremonyKindBox], [this] { return Z_Date[2]; }},
        {Z_Date[2], [this] { return TxT[RemarksBox]; }},
        {TxT[RemarksBox], [this] { return Z_Price[0]; }},
        {Z_Price[0], [this] { return cmdSave; }},
        {TxT[CeremonyAddressBox], [] { return nullptr; }},
    });
}

// Works both from code and from a click. When called from code, setChecked emits toggled, whose
// handler calls this method again with the same option; that inner call finds the button checked
// and goes no deeper. The hidden boxes keep their contents, so nothing may read them without
// asking chosenParty first.
void frm_KT_Taj::chooseParty(int option)
{
    if (!ChBox[option]->isChecked())
        ChBox[option]->setChecked(true);
    Z_SH[GeneralParty]->setVisible(option == GeneralParty);
    Z_SH[ParticipatingParty]->setVisible(option == ParticipatingParty);
    TxT[FreeNameBox]->setVisible(option == FreeParty);
}

// The free option is the fallback: it is returned whenever neither benefactor option is checked.
int frm_KT_Taj::chosenParty() const
{
    for (int option : {GeneralParty, ParticipatingParty})
        if (ChBox[option]->isChecked())
            return option;
    return FreeParty;
}

// An empty address is filled from the deceased's latest order; a typed one is never replaced.
void frm_KT_Taj::fillAddressFromDeceased()
{
    const qint32 deceased = Z_Select[DeceasedBox]->z_ID();
    // An id of 0 or below means that no deceased is chosen, so there is nothing to look up.
    if (deceased <= 0 || Z_Add[0]->z_ID().toLongLong() > 0)
        return;
    QVariant rest;
    // One query gives two values: the street as the result and the free text through rest. The
    // largest code counts as the latest, so of orders 120 and 450 for the same deceased the
    // address of 450 is taken.
    const QVariant street = MDL_Find_DualData(
        Con_H, QStringLiteral("SELECT ID_AKx, P_ADD FROM KT_Marasem WHERE ID_KT_Marhom = ? ORDER BY Code_TJ DESC LIMIT 1"),
        {deceased}, &rest);
    // Only that one order is asked: if it holds no street, the address stays as it is and earlier
    // orders are not tried.
    if (street.toLongLong() <= 0)
        return;
    Z_Add[0]->setZ_ID(street);
    Z_Add[0]->setFreeText(rest.toString());
}

bool frm_KT_Taj::checkInput()
{
    // The chain stops at the first box that fails, so the order of the lines is the order in which
    // the user is led through the boxes. The donor, the phone numbers and the dates are not
    // required here.
    if (!MDL_Check_Required(TxT[CodeBox], CheckRule::Positive)
        || !MDL_Check_Required(Z_Select[DeceasedBox], CheckRule::NotEmpty)
        || !MDL_Check_Required(Z_Add[0], CheckRule::NotEmpty)
        || !MDL_Check_Required(Z_Select[OrderKindBox], CheckRule::NotEmpty)
        || !MDL_Check_Required(Z_Select[IncomeBox], CheckRule::NotEmpty)
        || !MDL_Check_Required(Z_Select[CeremonyKindBox], CheckRule::NotEmpty))
        return false;
    // The benefactor option names a benefactor: an empty box, or one typed who is unknown or no
    // longer active, shows no name and is refused here rather than saved naming nobody.
    const int party = chosenParty();
    // The test for the free option must come first, as it keeps Z_SH from being indexed with 2.
    if (party != FreeParty && !MDL_Check_Required(Z_SH[party], CheckRule::NotEmpty))
        return false;
    // A free text of 100 characters passes and one of 101 does not.
    return MDL_Check_At_Most(Z_Price[0], Z_Price[0]->Price(), LargestPrice)
           && MDL_Check_At_Most(Z_Add[0], Z_Add[0]->freeText().size(), AddressLength);
}

void frm_KT_Taj::readRow(const Recordset& rs)
{
    // value gives the column as stored and text turns a null into an empty string. The ids use
    // value, because a null there converts to 0.
    const auto value = [&rs](const char* column) { return rs.value(QLatin1String(column)); };
    const auto text = [&value](const char* column) { return MDL_Null_To_Empty(value(column)).toString(); };
    MDL_Show_Stored(TxT[CodeBox], text("Code_TJ"));
    Z_Date[0]->setText(text("Date_TJ"));
    Z_Select[OrderKindBox]->setZ_ID(value("ID_KT_Taj").toInt());
    MDL_Show_Stored(TxT[DonorBox], text("Marhom"));
    MDL_Show_Stored(TxT[TelBox], text("Tel"));
    MDL_Show_Stored(TxT[FaxBox], text("Fax"));
    MDL_Show_Stored(TxT[MobileBox], text("Mobile"));
    Z_Select[DeceasedBox]->setZ_ID(value("ID_KT_Marhom").toInt());
    // The address follows the deceased on purpose: choosing a deceased can fill an empty address
    // from another order, and the row's own address has to be the one that stands.
    Z_Add[0]->setZ_ID(value("ID_AKx"));
    Z_Add[0]->setFreeText(text("P_ADD"));
    Z_Select[IncomeBox]->setZ_ID(value("ID_K_SetN").toInt());
    Z_Date[1]->setText(text("Date_M"));
    Z_Select[CeremonyKindBox]->setZ_ID(value("ID_KT_Noe").toInt());
    Z_Date[2]->setText(text("Date_B"));
    MDL_Show_Stored(TxT[RemarksBox], text("Matn"));
    Z_Price[0]->setPrice(value("Price").toLongLong());
    MDL_Show_Stored(TxT[CeremonyAddressBox], text("ADD_TJ"));
    // The options are tried in this order; a row naming nobody leaves the option as it was.
    if (MDL_Val(text("Code_K")) > 0) {
        // The code passes through a double here and is cast back to a whole number in writeRow;
        // whole numbers up to 2 to the power of 53 survive that unchanged.
        Z_SH[GeneralParty]->setZ_ID(value("Code_K").toDouble());
        chooseParty(GeneralParty);
    }
    if (MDL_Val(text("Code_KM")) > 0) {
        Z_SH[ParticipatingParty]->setZ_ID(value("Code_KM").toDouble());
        chooseParty(ParticipatingParty);
    }
    // These are three separate tests, so the last one that holds decides: a row with both Code_K
    // and Name_TJ ends on the free name. Rows written by writeRow fill at most one of the three.
    if (!text("Name_TJ").isEmpty()) {
        MDL_Show_Stored(TxT[FreeNameBox], text("Name_TJ"));
        chooseParty(FreeParty);
    }
}

// Only the chosen option's box is written.
void frm_KT_Taj::writeRow(Recordset& rs)
{
    // A null that still carries the integer type, so a party that was not chosen is stored as no
    // value rather than as code 0.
    const QVariant none(QMetaType::fromType<qint64>());
    const int party = chosenParty();
    // Gives the code only for the chosen option. With the participating option and code 350,
    // Code_K becomes null and Code_KM becomes 350, even if the hidden general box still holds a
    // code from before.
    const auto benefactor = [&](int option) {
        const qint64 code = qint64(Z_SH[option]->z_ID());
        return party == option && code > 0 ? QVariant(code) : none;
    };
    rs.setValue(QStringLiteral("Code_TJ"), MDL_Box_Number(TxT[CodeBox]));
    rs.setValue(QStringLiteral("Date_TJ"), MDL_Column_Text(Z_Date[0]->Text()));
    rs.setValue(QStringLiteral("ID_KT_Taj"), Z_Select[OrderKindBox]->z_ID());
    rs.setValue(QStringLiteral("Code_K"), benefactor(GeneralParty));
    rs.setValue(QStringLiteral("Code_KM"), benefactor(ParticipatingParty));
    rs.setValue(QStringLiteral("Name_TJ"), MDL_Column_Text(party == FreeParty ? MDL_Box_Text(TxT[FreeNameBox]) : QString()));
    rs.setValue(QStringLiteral("Marhom"), MDL_Column_Text(MDL_Box_Text(TxT[DonorBox])));
    // These three boxes accept digits only, so their text is taken directly, without MDL_Box_Text.
    rs.setValue(QStringLiteral("Tel"), MDL_Column_Text(TxT[TelBox]->text()));
    rs.setValue(QStringLiteral("Fax"), MDL_Column_Text(TxT[FaxBox]->text()));
    rs.setValue(QStringLiteral("Mobile"), MDL_Column_Text(TxT[MobileBox]->text()));
    rs.setValue(QStringLiteral("ID_KT_Marhom"), Z_Select[DeceasedBox]->z_ID());
    rs.setValue(QStringLiteral("ID_AKx"), Z_Add[0]->z_ID());
    rs.setValue(QStringLiteral("P_ADD"), MDL_Column_Text(MDL_Stored_Letters(Z_Add[0]->freeText())));
    rs.setValue(QStringLiteral("ID_K_SetN"), Z_Select[IncomeBox]->z_ID());
    rs.setValue(QStringLiteral("Date_M"), MDL_Column_Text(Z_Date[1]->Text()));
    rs.setValue(QStringLiteral("ID_KT_Noe"), Z_Select[CeremonyKindBox]->z_ID());
    rs.setValue(QStringLiteral("Date_B"), MDL_Column_Text(Z_Date[2]->Text()));
    rs.setValue(QStringLiteral("Matn"), MDL_Column_Text(MDL_Box_Text(TxT[RemarksBox])));
    // The price fits the column only because checkInput has held it to LargestPrice, so that check
    // must run before this method.
    rs.setValue(QStringLiteral("Price"), Z_Price[0]->Price());
    rs.setValue(QStringLiteral("ADD_TJ"), MDL_Column_Text(MDL_Box_Text(TxT[CeremonyAddressBox])));
}

// The values of the order with the largest code, for a new order: nothing while an order that
// exists is being edited.
void frm_KT_Taj::cmdSNew_Click()
{
    // F5 calls this method directly, so the button's state has to be tested here and not left to
    // the button. A current code above 0 means an existing order is open, and its boxes must not
    // be overwritten.
    if (!cmdSNew->isEnabled() || currentCode() > 0)
        return;
    // On an empty table MAX gives null, which converts to 0: nothing is loaded and only the next
    // code is shown.
    const qint32 latest = MDL_Find_Data(Con_H, QStringLiteral("SELECT MAX(Code_TJ) FROM KT_Marasem")).toInt();
    if (latest > 0) {
        L_Data(latest);
        // Loading took the latest order as the hand-over key; the window still makes a new one.
        g_Edit_KT_Taj = 0;
    }
    // This must follow the load, because readRow has just put the latest order's own number into
    // the code box; without it the new order would carry the number of the one it was copied from.
    MDL_Show_Next_Code(TxT[CodeBox], QStringLiteral("Code_TJ"), QStringLiteral("KT_Marasem"));
    (TxT[FreeNameBox]->isHidden() ? TxT[DonorBox] : TxT[FreeNameBox])->setFocus(Qt::OtherFocusReason);
}

// Returns the same constant that cmdPrint_Click prints with, so a change of the layout's name
// reaches both.
QString frm_KT_Taj::layoutName()
{
    return FrmKtTajTexts::PrintLayout;
}

void frm_KT_Taj::cmdPrint_Click()
{
    ReportRequest request;
    request.owner = this;
    request.title = FrmKtTajTexts::PrintTitle;
    request.name = FrmKtTajTexts::PrintLayout;
    request.data.source = Velmaris::WreathOrderRows;
    // The code is the only value handed from the window to the report; the other boxes play no
    // part in what is requested.
    request.data.where = {{QStringLiteral("Code_TJ"), ReportOperator::Equal, {MDL_Box_Number(TxT[CodeBox])}}};
    MDL_Print_Report(request);
}

bool frm_KT_Taj::Form_KeyDown(QKeyEvent* event)
{
    // Only a plain F5 is taken; with Ctrl or Shift it goes on to the base class. The key counts as
    // handled even when cmdSNew_Click declines to act, so the base never sees a plain F5.
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        cmdSNew_Click();
        return true;
    }
    return RecordEditor::Form_KeyDown(event);
}
