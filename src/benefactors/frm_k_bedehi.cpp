/*
 * Enters and edits one commitment, a K_Bedehi row. The constructor creates the fields first,
 * because the layout and the Enter chain hold pointers to them, and opens the code handed over in
 * g_Edit_K_Bedehi last. L_Data fills the boxes and keeps a stamp of the row in m_read; S_Data
 * opens the row against that stamp, writes it in a transaction and renews the stamp once the save
 * has succeeded. The state combo also decides whether the collection date is shown and stored.
 */
#include "benefactors/frm_k_bedehi.h"

#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/recordset.h"
#include "documents/cash_controls.h"
#include "documents/cash_texts.h"
#include "documents/choose_sharh.h"
#include "documents/payer_choice.h"
#include "documents/row_write.h"
#include "documents/taken_code.h"
#include "forms_common/edit_keys.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/standard_controls.h"
#include "receipt_common/commitments.h"
#include "receipt_common/sheet_label.h"
#include "shell/users.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <limits>

namespace {
namespace FrmKBedehiTexts {
const QString Caption = QStringLiteral("ثبت تعهدات ولمارين");
const QString Kind = QStringLiteral("نوع تعهد");
const QString Purpose = QStringLiteral(":بابت");
const QString HandedOver = QStringLiteral(":تاريخ تحويل");
const QString State = QStringLiteral(":وضعيت");
const QString Collected = QStringLiteral(":تاريخ وصول");
const QString Remarks = QStringLiteral(":توضيحات");
const QString Sender = QStringLiteral("K_Bedehi_Save");
}

// The state items, in the order of the combo, and the state each stands for.
const QStringList StateItems = {QStringLiteral("صدوري"), QStringLiteral("مراجعه مجدد"), QStringLiteral("وصولي"),
                                QStringLiteral("عدم پرداخت")};
// Runs parallel to StateItems: L_Data searches it for the item of a stored state and S_Data
// indexes it with the chosen item, so a reordering has to change both lists and FirstDatedItem.
constexpr qint32 StateOfItem[] = {CommitmentState::Issued, CommitmentState::Revisit, CommitmentState::Collected,
                                  CommitmentState::NotPaid};
// Items 2 and 3 (collected, not paid) carry a collection date; items 0 and 1 do not.
constexpr int FirstDatedItem = 2;

constexpr int CodeBox = 0;
constexpr int DescriptionBox = 1;
constexpr int RemarksBox = 2;
constexpr int GeneralBox = 0;
constexpr int ParticipatingBox = 1;
constexpr int CollectorBox = 2;
// Nine digits give at most 999,999,999, which stays below the 32-bit limit in Largest.
constexpr int CodeDigits = 9;
constexpr int TextLength = 50;
constexpr int WordsLength = 100;
// Upper bound for both the receipt number and the amount: 2,147,483,647.
constexpr qint64 Largest = std::numeric_limits<qint32>::max();
// The date box's own value before anyone chose a date.
const QString UnsetDate = QStringLiteral("1390/01/01");

// Finds the combo item of a stored state; Revisit, for example, gives item 1.
int itemOfState(qint32 state)
{
    for (int item = 0; item < int(std::size(StateOfItem)); ++item)
        if (StateOfItem[item] == state)
            return item;
    // A state the table lacks gives -1, which leaves the combo without a selection; S_Data then
    // does not touch the stored state.
    return -1;
}

// A combo with no selection has index -1, so it counts as undated too.
bool collectionDateShown(const frm_K_Bedehi& w)
{
    return w.Combox[0]->currentIndex() >= FirstDatedItem;
}

// Changes visibility only: a date already in the box stays there while hidden, which is why S_Data
// asks collectionDateShown again before storing it.
void showCollectionDate(frm_K_Bedehi& w)
{
    const bool shown = collectionDateShown(w);
    w.lblDate->setVisible(shown);
    w.Z_Date[2]->setVisible(shown);
}

// Returns the choice of benefactor it made.
PayerChoice* createFields(frm_K_Bedehi& w)
{
    QLineEdit* code = w.TxT.create(&w, CodeBox);
    code->setMaxLength(CodeDigits);
    MDL_Digits_Only(code);
    // The window watches its own code box, so that eventFilter can refresh the sheet label when
    // the clerk leaves it.
    code->installEventFilter(&w);
    w.TxT.create(&w, DescriptionBox)->setMaxLength(TextLength);
    w.TxT.create(&w, RemarksBox)->setMaxLength(TextLength);
    for (int box = 0; box < 3; ++box)
        w.Z_Date.create(&w, box);
    MDL_Bind_Account(w.Z_Select.create(&w, 0));
    w.Z_Select.create(&w, 1)->ReadProperties({{QStringLiteral("z_Filde_Name"), QStringLiteral("K_NBedehi")},
                                              {QStringLiteral("z_ID_Name"), QStringLiteral("ID_K_NBedehi")},
                                              {QStringLiteral("z_Name_Name"), QStringLiteral("Name_K_NBedehi")},
                                              {QStringLiteral("z_Caption"), FrmKBedehiTexts::Kind}});
    // The option buttons and look-ups 0 and 1 are left to the payer choice, which receives the
    // arrays and both indexes; only the collector's look-up is created directly here.
    auto* payer = new PayerChoice(&w, w.ChBox, w.Z_SH, GeneralBox, ParticipatingBox);
    MDL_Bind_Collector(w.Z_SH.create(&w, CollectorBox));
    MDL_Create_Amount(&w, w.Z_Price, w.lblHorof);
    QComboBox* state = w.Combox.create(&w, 0);
    state->addItems(StateItems);
    // Adding the first item selects it, so the selection is taken back here. Both happen before
    // the signal is connected: showCollectionDate uses lblDate, which is still null at this point.
    state->setCurrentIndex(-1);
    QObject::connect(state, &QComboBox::currentIndexChanged, &w, [&w] { showCollectionDate(w); });
    w.lbl_Code = MDL_New_Control<QLabel>(&w, QStringLiteral("lbl_Code"), QString());
    w.lblDate = MDL_New_Control<QLabel>(&w, QStringLiteral("lblDate"), FrmKBedehiTexts::Collected);
    return payer;
}

QVBoxLayout* fieldsLayout(frm_K_Bedehi& w)
{
    QGridLayout* head = MDL_Receipt_Head(&w, w.TxT[CodeBox], w.lbl_Code, w.Z_Date[0], w.Z_Select[0]);

    auto* body = new QGridLayout;
    // The amount starts at row 0 and the commitment's other fields at row 2, so the rows between
    // belong to the amount and its words.
    MDL_Lay_Out_Amount(body, 0, w.Z_Price[0], w.lblHorof[0], 4);
    body->addWidget(w.Z_Select[1], 2, 0, 1, 4);
    body->addWidget(new QLabel(FrmKBedehiTexts::Purpose, &w), 3, 0);
    body->addWidget(w.TxT[DescriptionBox], 3, 1, 1, 3);
    body->addWidget(w.Z_SH[CollectorBox], 4, 0, 1, 4);
    body->addWidget(new QLabel(FrmKBedehiTexts::HandedOver, &w), 5, 0);
    body->addWidget(w.Z_Date[1], 5, 1);
    body->addWidget(new QLabel(FrmKBedehiTexts::State, &w), 6, 0);
    body->addWidget(w.Combox[0], 6, 1);
    body->addWidget(w.lblDate, 6, 2);
    body->addWidget(w.Z_Date[2], 6, 3);
    body->addWidget(new QLabel(FrmKBedehiTexts::Remarks, &w), 7, 0);
    body->addWidget(w.TxT[RemarksBox], 7, 1, 1, 3);
    body->setColumnStretch(3, 1);

    auto* window = new QVBoxLayout;
    window->addLayout(head);
    // Reads the window's m_payer, so the constructor must have stored the result of createFields
    // before this runs.
    window->addWidget(w.payer().frame());
    window->addLayout(body);
    return window;
}

QList<EnterStep> enterSteps(frm_K_Bedehi& w)
{
    QLineEdit* code = w.TxT[CodeBox];
    QLineEdit* description = w.TxT[DescriptionBox];
    // Each target is worked out when Enter is pressed, not when the list is built. The state combo
    // needs this: it leads to the collection date while that is shown, otherwise straight to the
    // remarks. The steps between the payer option and the amount come from the payer choice.
    return QList<EnterStep>{
        MDL_Filled_Step(code, w.Z_Date[0]),
        {w.Z_Date[0], [&w] { return w.Z_Select[0]; }},
        {w.Z_Select[0], [&w] { return w.ChBox[0]; }},
        {w.Z_Price[0], [&w] { return w.Z_Select[1]; }},
        {w.Z_Select[1], [&w] { return w.TxT[DescriptionBox]; }},
        MDL_Description_Step(&w, description, w.Z_SH[CollectorBox]),
        {w.Z_SH[CollectorBox], [&w] { return w.Z_Date[1]; }},
        {w.Z_Date[1], [&w] { return w.Combox[0]; }},
        {w.Combox[0],
         [&w] { return collectionDateShown(w) ? static_cast<QWidget*>(w.Z_Date[2]) : w.TxT[RemarksBox]; }},
        {w.Z_Date[2], [&w] { return w.TxT[RemarksBox]; }},
        {w.TxT[RemarksBox], [&w] { return w.cmdSave; }},
    } + w.payer().steps(w.Z_Price[0]);
}
}

frm_K_Bedehi::frm_K_Bedehi(QWidget* parent)
    : MoneyEntryForm(parent, QStringLiteral("frm_K_Bedehi"), FrmKBedehiTexts::Caption, &g_Edit_K_Bedehi)
{
    m_payer = createFields(*this);
    createEntryButtons(ButtonOrder::NewFirst);
    // The signal is connected only after the combo was emptied, so the first hiding of the date
    // has to be done by hand.
    showCollectionDate(*this);
    layOutEntry(fieldsLayout(*this), ButtonOrder::NewFirst, QSize(560, 560));
    m_enter.setSteps(enterSteps(*this));
    // Comes last, when every field, button and Enter step is there for the record it opens.
    openHandedOver(g_Edit_K_Bedehi);
}

// Consecutive commitments keep the hand-over date; the payer option keeps its choice.
void frm_K_Bedehi::cmdNew_Click()
{
    if (!MDL_Can_Add())
        return;
    // Read before clearForNew, which would otherwise take the date with it.
    const QString handedOver = Z_Date[1]->Text();
    // A new commitment has no level yet: the Save a locked one hid comes back.
    cmdSave->setVisible(true);
    clearForNew();
    // The date box's own initial value counts as not chosen and is not carried over.
    if (handedOver != UnsetDate && !handedOver.isEmpty())
        Z_Date[1]->setText(handedOver);
    // Follows the clearing, which would wipe a number shown earlier.
    MDL_Show_Next_Code(TxT[CodeBox], QStringLiteral("Code_B"), QStringLiteral("K_Bedehi"));
    // A new commitment starts as issued, an undated state, so the collection date goes out of
    // sight.
    Combox[0]->setCurrentIndex(0);
}

// The form is emptied and the old stamp forgotten before the query, so a failed read or a code
// with no row leaves blank fields and no stamp of the previous record.
void frm_K_Bedehi::L_Data(qint64 code)
{
    MDL_Form_Clear(this);
    m_read.forget();
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H, QStringLiteral("SELECT * FROM K_Bedehi WHERE Code_B = ?"), RecordsetMode::Read, {code})
        || rs.eof())
        return;
    // Remembers the row as it was read; the next S_Data hands this to MDL_Open_Row_For_Write.
    m_read.takeRow(rs);
    const auto value = [&rs](const char* column) { return rs.value(QLatin1String(column)); };
    const auto text = [&value](const char* column) { return MDL_Null_To_Empty(value(column)).toString(); };
    TxT[CodeBox]->setText(value("Code_B").toString());
    Z_Date[0]->setText(value("Date_B").toString());
    Z_Select[0]->setZ_ID(value("ID_K_SetN").toInt());
    m_payer->load(value("Code_K"), value("Code_KM"));
    Z_Price[0]->setPrice(value("Price").toLongLong());
    // The words are made afresh from the amount; the stored Horof column is not read.
    lblHorof[0]->setText(Z_Price[0]->Horof());
    TxT[DescriptionBox]->setText(text("Matn"));
    TxT[RemarksBox]->setText(text("Matn2"));
    Z_Select[1]->setZ_ID(value("ID_K_NBedehi").toInt());
    // A commitment without a collector has NULL here, which converts to 0.
    Z_SH[CollectorBox]->setZ_ID(value("Code_KT").toDouble());
    Z_Date[1]->setText(text("Date_KT"));
    Combox[0]->setCurrentIndex(itemOfState(value("BGN").toInt()));
    Z_Date[2]->setText(text("Date_V"));
    // The level is compared last, after all fields are filled, so a commitment above the user's
    // level can still be read. Save stays hidden until another load or cmdNew_Click shows it.
    cmdSave->setVisible(MDL_Check_Level(value("Noe_BG").toInt()));
}

// Stops at the first check that fails. Number, income heading, payer, amount and kind are
// required; collector, state, dates and remarks are not checked. The limit on the amount matters
// because its box takes 64-bit values.
bool frm_K_Bedehi::checkInput()
{
    return MDL_Check_Required(TxT[CodeBox], CheckRule::Positive)
           && MDL_Check_At_Most(TxT[CodeBox], MDL_Box_Number(TxT[CodeBox]), Largest)
           && MDL_Check_Required(Z_Select[0], CheckRule::NotEmpty) && m_payer->checkRequired()
           && MDL_Check_Required(Z_Price[0], CheckRule::NotEmpty)
           && MDL_Check_At_Most(Z_Price[0], Z_Price[0]->Price(), Largest)
           && MDL_Check_Required(Z_Select[1], CheckRule::NotEmpty);
}

// `code` names the row to open, while the number in the box is what gets written to Code_B, so the
// two may differ.
bool frm_K_Bedehi::S_Data(qint64 code)
{
    const qint64 typed = MDL_Box_Number(TxT[CodeBox]);
    const int item = Combox[0]->currentIndex();
    RowWrite written = RowWrite::Failed;
    ReadStamp stored;  // the row as this save leaves it, named by the next one
    const bool saved = MDL_Run_In_Transaction(Con_H, FrmKBedehiTexts::Sender, [&] {
        Recordset rs;
        // Anything but Written ends the save before a column is set, and the reason stays in
        // `written` for the message below.
        written = MDL_Open_Row_For_Write(rs, "K_Bedehi", "Code_B", code, m_read);
        if (written != RowWrite::Written)
            return false;
        rs.setValue(QStringLiteral("Code_B"), typed);
        rs.setValue(QStringLiteral("Date_B"), Z_Date[0]->Text());
        rs.setValue(QStringLiteral("ID_K_SetN"), Z_Select[0]->z_ID());
        m_payer->write(rs);
        rs.setValue(QStringLiteral("Price"), Z_Price[0]->Price());
        rs.setValue(QStringLiteral("ID_K_NBedehi"), Z_Select[1]->z_ID());
        // The words are cut to 100 characters; a long amount loses its tail here, not in Price.
        rs.setValue(QStringLiteral("Horof"), lblHorof[0]->text().left(WordsLength));
        rs.setValue(QStringLiteral("Matn"), MDL_Stored_Letters(TxT[DescriptionBox]->text().trimmed()));
        rs.setValue(QStringLiteral("Matn2"), MDL_Stored_Letters(TxT[RemarksBox]->text().trimmed()));
        rs.setValue(QStringLiteral("ID_U"), g_Code_U);
        rs.setValue(QStringLiteral("ID_SH"), g_ID_SH);
        // With no item selected BGN is left out, so a state that loaded as -1 survives the save
        // unchanged.
        if (item >= 0)
            rs.setValue(QStringLiteral("BGN"), StateOfItem[item]);
        // No collector is stored as NULL rather than 0, matching how L_Data reads it.
        const qint32 collector = qint32(Z_SH[CollectorBox]->z_ID());
        rs.setValue(QStringLiteral("Code_KT"), collector > 0 ? QVariant(collector) : QVariant());
        rs.setValue(QStringLiteral("Date_KT"), Z_Date[1]->Text());
        rs.setValue(QStringLiteral("Noe_BG"), MDL_Access_Level());
        // A date left in the hidden box is not stored: moving a commitment from collected back to
        // issued sets Date_V to NULL.
        rs.setValue(QStringLiteral("Date_V"), collectionDateShown(*this) ? QVariant(Z_Date[2]->Text()) : QVariant());
        written = MDL_Save_Row(rs, this, FrmKBedehiTexts::Sender);
        // Taken inside the transaction but kept in a local, since the transaction can still fail
        // after this point; m_read must not describe a row that was never stored.
        if (written == RowWrite::Written)
            stored.takeRow(rs);
        return written == RowWrite::Written;
    });
    // Posted and Changed have their own messages; the remaining outcomes, a code already taken
    // among them, go to the shared message with the code box. The typed fields are left as they
    // are.
    if (!saved) {
        if (written == RowWrite::Posted)
            MDL_Msgbox(CommitmentTexts::Posted, MsgKind::Notice, windowTitle());
        else if (written == RowWrite::Changed)
            showChangedMeanwhile();
        else
            MDL_Tell_Row_Write(this, written, TxT[CodeBox], "Code_B", "K_Bedehi", TakenCodeTexts::Receipt);
        return false;
    }
    // The window's own state changes only after a successful save; from here the record is known
    // by the number just written.
    m_code = typed;
    m_read = stored;
    g_Edit_K_Bedehi = 0;
    g_Is_Save = true;
    MDL_Form_Mode(this);
    return true;
}

bool frm_K_Bedehi::eventFilter(QObject* watched, QEvent* event)
{
    // Only looks on: the event still goes to the base filter, so the box handles its focus change
    // as usual.
    if (watched == TxT[CodeBox] && event->type() == QEvent::FocusOut)
        MDL_Show_Sheet_Label(lbl_Code, MDL_Box_Number(TxT[CodeBox]), SheetState::AtInstitution);
    return Form::eventFilter(watched, event);
}
