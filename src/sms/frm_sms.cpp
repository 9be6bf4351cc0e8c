/*
 * Shows a dialog that writes a text message, previews it, and queues it in the database or sends
 * it over a socket. Is_Fori chooses between bulk mode, for the ticked rows of an audience grid,
 * and instant mode, for the single code in cCode_s. The MdlSMS_Show functions build the window,
 * set its mode fields and only then run Form_Open, which fills or hides the controls to match.
 * Preview, save and send all pass through S_Data, which works out the recipients. m_saved
 * remembers the last queued batch so that it is not stored twice in a row.
 */
#include "sms/frm_sms.h"

#include "controls/z_date.h"
#include "controls/z_grid_group.h"
#include "controls/z_select.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "forms_common/caret_focus.h"
#include "forms_common/form_show.h"
#include "forms_common/grid.h"
#include "forms_common/input_helpers.h"
#include "forms_common/text_limit.h"
#include "forms_common/tick_list_model.h"
#include "sms/sms_gateway.h"
#include "sms/sms_message_parts.h"
#include "sms/sms_placeholders.h"
#include "sms/sms_queue.h"
#include "sms/sms_templates.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

namespace FrmSmsTexts {
const QString Caption = QStringLiteral("ارسال پيام كوتاه");
const QString Audience = QStringLiteral(":تعداد مشتركين انتخاب شده");
const QString Reachable = QStringLiteral(":مشتركين داراي تلفن همراه");
const QString Waiting = QStringLiteral(":تعداد پيامك ارسال نشده");
const QString People = QStringLiteral("نفر");
const QString Messages = QStringLiteral("پيامك");
const QString Tick = QStringLiteral("انتخاب");
const QString SendDate = QStringLiteral(":تاريخ ارسال");
const QString Title = QStringLiteral(":عنوان");
const QString Kind = QStringLiteral("نوع ماهيت پيام");
const QString Text = QStringLiteral(":متن پيام");
const QString Templates = QStringLiteral("الگوها");
const QString Preview = QStringLiteral("پيش نمايش");
const QString Length = QStringLiteral(":طول متن");
const QString Parts = QStringLiteral(":تعداد پيامك");
const QString Remaining = QStringLiteral(":مانده");
const QString Ticked = QStringLiteral(":تعداد انتخابي");
const QString Send = QStringLiteral("ارسال");
const QString Save = QStringLiteral("ذخيره");
const QString Saved = QStringLiteral("پيام شما در بانك اطلاعاتي ذخيره شد - براي ارسال نرم افزار پيامك را باز نماييد");
const QString Sent = QStringLiteral("پيام شما براي ارسال فرستاده شد - درصورتي كه ارسال درست انجام شود يك پيام داده خواهد شد");
const QString NobodyTicked = QStringLiteral("هيچ مخاطبي انتخاب نشده است");
const QString NobodyReachable = QStringLiteral("هيچ يك از مخاطبين انتخاب شده شماره همراه معتبر ندارد");
const QString SavedAlready = QStringLiteral("اين پيامها يك بار ذخيره شده اند؛ براي ذخيره دوباره متن، تاريخ، عنوان، نوع يا مخاطبين را تغيير دهيد");
const QString NoAudience = QStringLiteral("براي اين نوع اطلاعات ارسال پيام كوتاه تعريف نشده است");
}

// The placeholder buttons: caption and what each appends (5: the institution's name itself).
struct MagicButton {
    const char* caption;
    const QString* placeholder;
};
// The position in this array is the button's index, and PriceButton and DateButton below name
// positions 6 and 7, so those constants have to follow a change of order. Only the addresses of
// the placeholder strings are kept, so filling the array does not depend on when those strings are
// constructed.
const MagicButton MagicButtons[] = {
    {"نام مخاطب", &SmsPlaceholder::Name}, {"آدرس", &SmsPlaceholder::Add},    {" كد مخاطب", &SmsPlaceholder::Code},
    {"عنوان", &SmsPlaceholder::Onvan},     {"تلفن", &SmsPlaceholder::Tel},     {"نام موسسه", nullptr},
    {"مبلغ", &SmsPlaceholder::Price},      {"تاريخ", &SmsPlaceholder::Date},
};
constexpr int MagicCount = int(std::size(MagicButtons));
constexpr int PriceButton = 6;
constexpr int DateButton = 7;

// The grid's columns: the code (hidden, what is sent on), the tick, mobile, phone, name, title,
// the amount when the audience has amounts, the code again and the row number.
constexpr int TickColumn = 1;
constexpr int MobileColumn = 2;
constexpr int PhoneColumn = 3;
constexpr int NameColumn = 4;
// Column 6 holds the amount only when cIS_Price is set; otherwise the repeated code moves there.
constexpr int AmountColumn = 6;

// The values are the indexes of the lbl labels. createControls makes the labels in one loop from
// the first value to the last, so the numbering has to stay without gaps.
enum Counter { AudienceCount = 0, ReachableCount = 1, WaitingCount = 2, LengthCount = 3, PartsCount = 4,
               RemainingCount = 5, TickedCount = 6 };

}

frm_SMS::frm_SMS(QWidget* parent)
    : DialogForm(parent, QStringLiteral("frm_SMS"), FrmSmsTexts::Caption)
{
    // The controls have to exist before layOut can place them. The mode fields are set by the
    // caller only after construction, so what depends on them waits for Form_Open.
    createControls();
    layOut();
    Form_Load();
}

void frm_SMS::createControls()
{
    for (int index = AudienceCount; index <= TickedCount; ++index)
        lbl.create(this, index, QStringLiteral("0"));
    zGridGroup1 = MDL_New_Control<zGridGroup>(this, QStringLiteral("zGridGroup1"));
    MSH = zGridGroup1->Grid();
    Check1 = MDL_New_Control<QCheckBox>(this, QStringLiteral("Check1"), FrmSmsTexts::Tick);
    Check1->setChecked(true);
    // Unlike toggled, clicked is not emitted by setChecked, so only the user's own click ticks or
    // clears the whole grid.
    connect(Check1, &QCheckBox::clicked, this, &frm_SMS::Check1_Click);
    Z_Date.create(this, 0);
    auto* titleBox = TxT.create<QLineEdit>(this, 0);
    titleBox->setMaxLength(SmsLongestTitle);
    Z_Select.create(this, 0)->ReadProperties({{QStringLiteral("z_Filde_Name"), QStringLiteral("SMS_Noe")},
                                              {QStringLiteral("z_ID_Name"), QStringLiteral("ID_S_SMS")},
                                              {QStringLiteral("z_Name_Name"), QStringLiteral("Name_S_SMS")},
                                              {QStringLiteral("z_Caption"), FrmSmsTexts::Kind}});
    createTextControls();
    cmdSend = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSend"), FrmSmsTexts::Send);
    cmdSave = createSaveButton();
    createExitButton();
    m_enter.setSteps({{Z_Date[0], [this] { return TxT[0]; }},
                      {TxT[0], [this] { return Z_Select[0]; }},
                      // The message may hold a template already: the kind leads on to its end.
                      {Z_Select[0], [this] {
                           MDL_Focus_At_End(TxT[1]);
                           return TxT[1];
                       }}});
}

void frm_SMS::createTextControls()
{
    // TxT mixes two classes: 0 is a QLineEdit, 1 and 2 are QPlainTextEdit. title(), text() and
    // preview() cast by these indexes without a check, so an index must keep its class.
    auto* textBox = TxT.create<QPlainTextEdit>(this, 1);
    textBox->setTabChangesFocus(true);
    // QPlainTextEdit has no maximum length of its own, unlike the title's QLineEdit.
    MDL_Limit_Text(textBox, SmsLongestText);
    connect(textBox, &QPlainTextEdit::textChanged, this, &frm_SMS::showParts);
    for (int index = 0; index < MagicCount; ++index) {
        auto* button = cmd_Magic.create(this, index, QString::fromUtf8(MagicButtons[index].caption));
        button->setProperty("Tag", MagicButtons[index].placeholder ? *MagicButtons[index].placeholder : QString());
    }
    // Both buttons stay hidden until Form_Open can read cIS_Price.
    cmd_Magic[PriceButton]->hide();
    cmd_Magic[DateButton]->hide();
    cmd_Template = MDL_New_Control<QPushButton>(this, QStringLiteral("cmd_Template"), FrmSmsTexts::Templates);
    cmdPer = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdPer"), FrmSmsTexts::Preview);
    auto* previewBox = TxT.create<QPlainTextEdit>(this, 2);
    previewBox->setReadOnly(true);
    previewBox->setTabChangesFocus(true);
    MDL_Limit_Text(previewBox, SmsLongestText);
}

namespace {

QWidget* counterRow(const QString& caption, QLabel* value, const QString& unit)
{
    // The row has no parent yet; the caller's layout adopts it. The value label moves from the
    // form into this row when it is added.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption));
    layout->addWidget(value);
    if (!unit.isEmpty())
        layout->addWidget(new QLabel(unit));
    layout->addStretch();
    return row;
}

}

void frm_SMS::layOut()
{
    Frame1 = MDL_New_Control<QGroupBox>(this, QStringLiteral("Frame1"));
    auto* counters = new QHBoxLayout(Frame1);
    counters->addWidget(counterRow(FrmSmsTexts::Audience, lbl[AudienceCount], FrmSmsTexts::People));
    counters->addWidget(counterRow(FrmSmsTexts::Reachable, lbl[ReachableCount], FrmSmsTexts::People));
    counters->addWidget(counterRow(FrmSmsTexts::Waiting, lbl[WaitingCount], FrmSmsTexts::Messages));
    counters->addWidget(Check1);

    Frame4 = MDL_New_Control<QGroupBox>(this, QStringLiteral("Frame4"));
    auto* sendData = new QGridLayout(Frame4);
    sendData->addWidget(new QLabel(FrmSmsTexts::SendDate), 0, 0);
    sendData->addWidget(Z_Date[0], 0, 1);
    sendData->addWidget(new QLabel(FrmSmsTexts::Title), 0, 2);
    sendData->addWidget(TxT[0], 0, 3);
    sendData->addWidget(Z_Select[0], 0, 4);
    sendData->setColumnStretch(3, 1);
    sendData->setColumnStretch(4, 2);

    // The text beside its preview and the buttons in two rows under them: one above the other
    // the window is taller than a 768-line screen.
    Frame3 = MDL_New_Control<QGroupBox>(this, QStringLiteral("Frame3"));
    auto* textLayout = new QGridLayout(Frame3);
    textLayout->addWidget(new QLabel(FrmSmsTexts::Text), 0, 0, Qt::AlignTop);
    textLayout->addWidget(TxT[1], 0, 1);
    textLayout->addWidget(TxT[2], 0, 2);
    auto* magic = new QGridLayout;
    constexpr int ButtonColumns = 5;
    QList<QPushButton*> buttons;
    for (int index = 0; index < MagicCount; ++index)
        buttons << cmd_Magic[index];
    buttons << cmd_Template << cmdPer;
    // Ten buttons go in rows of five: index 7, the date button, lands in row 7 / 5 = 1 and column
    // 7 % 5 = 2. A hidden button keeps its cell, so the others keep their positions.
    for (int index = 0; index < buttons.size(); ++index)
        magic->addWidget(buttons[index], index / ButtonColumns, index % ButtonColumns);
    textLayout->addLayout(magic, 1, 1, 1, 2);

    Frame2 = MDL_New_Control<QGroupBox>(this, QStringLiteral("Frame2"));
    auto* bottom = new QHBoxLayout(Frame2);
    bottom->addWidget(counterRow(FrmSmsTexts::Length, lbl[LengthCount], {}));
    bottom->addWidget(counterRow(FrmSmsTexts::Parts, lbl[PartsCount], {}));
    bottom->addWidget(counterRow(FrmSmsTexts::Remaining, lbl[RemainingCount], {}));
    bottom->addWidget(counterRow(FrmSmsTexts::Ticked, lbl[TickedCount], {}));
    bottom->addStretch();
    for (QPushButton* button : {cmdSend, cmdSave, cmdExit})
        bottom->addWidget(button);

    // The recipients keep a useful height; the text and its preview take a few lines each.
    zGridGroup1->setMinimumHeight(160);
    for (const int box : {1, 2})
        TxT[box]->setMaximumHeight(80);
    auto* page = new QVBoxLayout(this);
    page->addWidget(Frame1);
    page->addWidget(zGridGroup1, 1);
    page->addWidget(Frame4);
    page->addWidget(Frame3);
    page->addWidget(Frame2);
    resize(860, 660);
}

QPlainTextEdit* frm_SMS::text() const
{
    return static_cast<QPlainTextEdit*>(TxT[1]);
}

QPlainTextEdit* frm_SMS::preview() const
{
    return static_cast<QPlainTextEdit*>(TxT[2]);
}

QLineEdit* frm_SMS::title() const
{
    return static_cast<QLineEdit*>(TxT[0]);
}

void frm_SMS::showEvent(QShowEvent* event)
{
    Form_Open();
    DialogForm::showEvent(event);
}

// The columns keep their shares of the grid's width as the window changes size.
void frm_SMS::resizeEvent(QResizeEvent* event)
{
    DialogForm::resizeEvent(event);
    // There is no model before SMA has run, nor in instant mode, which never calls it.
    if (m_model)
        applyWidths();
}

void frm_SMS::Form_Open()
{
    if (m_opened)
        return;
    // Set before the work starts; showWindow calls this ahead of the show event, whose own call
    // then returns at once.
    m_opened = true;
    if (Is_Fori) {
        for (QWidget* bulkOnly : std::initializer_list<QWidget*>{Frame1, Frame4, zGridGroup1, Check1})
            bulkOnly->hide();
        Frame3->setTitle(cNumber);
        // The layout lets go of the hidden frames' height before the window is made smaller.
        layout()->activate();
        resize(width(), 420);
    } else {
        // L_Data and SMA read the audience view but do not build it, so for bulk mode it has to be
        // ready before the window opens.
        L_Data();
        SMA();
        Z_Date[0]->setText(g_Today);
        // Immediate sending needs the one number of instant mode; a bulk message can only be
        // queued.
        cmdSend->hide();
    }
    cmd_Magic[PriceButton]->setVisible(cIS_Price);
    cmd_Magic[DateButton]->setVisible(cIS_Price);
    showParts();
}

void frm_SMS::L_Data()
{
    const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + MdlSMS_Audience_View();
    const auto show = [this](int counter, const QString& sql) {
        // toLongLong gives 0 for a missing or non-numeric value, so such a count shows as 0 and,
        // for the reachable people, switches off sending and saving.
        const qint64 value = MDL_Find_Data(Con_H, sql).toLongLong();
        lbl[counter]->setText(QString::number(value));
        return value;
    };
    show(AudienceCount, count);
    const qint64 reachable = show(ReachableCount, count + QStringLiteral(" WHERE ") + MdlSMS_Reachable());
    // Counts the waiting rows of the whole queue, whichever batch they came from. CmdSave_Click
    // runs L_Data again so that the figure takes in the new batch.
    show(WaitingCount, QStringLiteral("SELECT COUNT(*) FROM SMS_Send WHERE BGN = 1"));
    if (reachable == 0) {
        cmdSend->setEnabled(false);
        cmdSave->setEnabled(false);
    }
}

bool frm_SMS::SMA()
{
    // The column constants and the key index 0 below depend on this order: code, tick, mobile,
    // phone, name, title, then the optional amount. With the amount there are 9 columns and the
    // row number is column 8; without it there are 8 and it is column 7. The quoted aliases become
    // the headers.
    QString select = QStringLiteral("SELECT Code_S, 1 AS \"انتخاب\", Mobile AS \"همراه\", Tel AS \"تلفن\", Name_S AS \"نام\", "
                                    "Onvan AS \"عنوان\"");
    if (cIS_Price)
        select += QStringLiteral(", Price AS \"مبلغ\"");
    select += QStringLiteral(", Code_S AS \"كد\", 0 AS \"رديف\" FROM ") + MdlSMS_Audience_View() + QStringLiteral(" WHERE ")
              + MdlSMS_Reachable();
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H, select, RecordsetMode::Read))
        return false;
    QStringList headers = rs.fieldNames();
    // Counted before the headers are moved into the model, after which this list must not be
    // relied on.
    const int columns = int(headers.size());
    GridLook look;
    look.firstAmountColumn = cIS_Price ? AmountColumn : -1;
    look.fontColumns = 1;
    look.rowNumberColumn = columns - 1;
    ColumnStyle bold;
    bold.bold = true;
    look.columnStyles.insert(NameColumn, bold);
    ColumnStyle digits;
    digits.gridFont = true;
    for (const int column : {MobileColumn, PhoneColumn})
        look.columnStyles.insert(column, digits);
    auto* model = new TickListModel(std::move(headers), rs.takeRows(), {.key = 0, .amount = -1, .tick = TickColumn}, look, MSH);
    // Ticked before the signal is connected, so the selection is read by an explicit call at the
    // end instead. By then m_model is set; without it frm_SMS_Get_Selected_Codes would leave the
    // counter alone.
    model->setAllTicked(true);
    connect(model, &TickListModel::ticksChanged, this, [this] { frm_SMS_Get_Selected_Codes(); });
    MDL_Grid_Show(MSH, model, look);
    m_model = model;
    MSH->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Hiding works on header sections that exist only once the view has its model, so this has to
    // follow MDL_Grid_Show.
    MSH->setColumnHidden(0, true);
    applyWidths();
    frm_SMS_Get_Selected_Codes();
    return true;
}

void frm_SMS::applyWidths()
{
    // The grid's own width less its row header and scroll bar, before it was laid out too.
    const double width = std::max(MSH->viewport()->width(), zGridGroup1->width() - 40);
    const bool amounts = cIS_Price;
    // One share for each column, 9 with amounts and 8 without, so a change to the select in SMA
    // needs one here too. At a width of 800 with amounts, the name column gets 0.2 of it, 160. The
    // shares add up to 0.99 or 0.97, just short of the full width.
    const QList<double> shares = amounts ? QList<double>{0, 0.1, 0.12, 0.12, 0.2, 0.15, 0.1, 0.1, 0.1}
                                         : QList<double>{0, 0.1, 0.12, 0.12, 0.28, 0.15, 0.1, 0.1};
    for (int column = 1; column < shares.size(); ++column)
        MSH->setColumnWidth(column, int(width * shares[column]));
}

SmsRecipients frm_SMS::frm_SMS_Get_Selected_Codes()
{
    SmsRecipients recipients;
    // A code other than 0 is the only recipient; the grid and its counter are left out.
    if (cCode_s != 0) {
        recipients.codes = {qint64(cCode_s)};
        return recipients;
    }
    if (!m_model)
        return recipients;
    const int ticked = m_model->tickedCount();
    lbl[TickedCount]->setText(QString::number(ticked));
    // When every row is ticked only the flag is set and codes stays empty, so callers have to test
    // both. With 120 rows, 120 ticks give all, and 119 ticks give 119 codes. The test for more
    // than 0 keeps an empty grid, 0 of 0, from counting as everybody.
    recipients.all = ticked > 0 && ticked == m_model->totalRows();
    if (!recipients.all)
        recipients.codes = m_model->tickedKeys();
    return recipients;
}

void frm_SMS::Check1_Click()
{
    if (m_model)
        m_model->setAllTicked(Check1->isChecked());
}

void frm_SMS::showParts()
{
    const SmsParts parts = MdlSMS_Count_Parts(text()->toPlainText());
    lbl[LengthCount]->setText(QString::number(parts.length));
    lbl[PartsCount]->setText(QString::number(parts.parts));
    lbl[RemainingCount]->setText(QString::number(parts.remaining));
}

void frm_SMS::cmd_Magic_Click(int Index)
{
    if (Index < 0 || Index >= MagicCount)
        return;
    // A null placeholder stands for the institution's name, which is read at the moment of the
    // click.
    const QString tag = MagicButtons[Index].placeholder ? *MagicButtons[Index].placeholder : g_Name_Company;
    MdlSMS_Append_To_Text(text(), tag);
}

void frm_SMS::cmd_Template_Click()
{
    MdlSMS_SelectTemplate(text());
}

void frm_SMS::cmdPer_Click()
{
    // In test mode S_Data fills the preview and returns false even when it worked, so its result
    // says nothing here.
    S_Data(false, true);
}

bool frm_SMS::buildInstantAudience()
{
    const std::optional<SmsAudience> audience = MdlSMS_Instant_Audience(Noe_Software, qint64(cCode_s));
    if (!audience) {
        MDL_Msgbox(FrmSmsTexts::NoAudience, MsgKind::Notice, windowTitle());
        return false;
    }
    return MdlSMS_Build_Audience(*audience);
}

bool frm_SMS::S_Data(bool xSocket, bool IS_Test)
{
    // Each instant call first builds the audience again for the one code, so the steps below work
    // on that person.
    if (Is_Fori && !buildInstantAudience())
        return false;
    const SmsRecipients recipients = frm_SMS_Get_Selected_Codes();
    if (!recipients.all && recipients.codes.isEmpty())
        return false;
    // Whether there are amounts is now taken from the audience's real columns, replacing what the
    // caller passed in.
    if (const std::optional<QStringList> columns = MdlSMS_Audience_Columns())
        cIS_Price = columns->contains(SmsAudienceColumn::Price, Qt::CaseInsensitive);
    else
        return false;
    if (xSocket || IS_Test) {
        // Preview and immediate sending use one finished text, that of the first recipient. If
        // that recipient has no mobile number, both end here without a message.
        const std::optional<SmsFirstMessage> first = MdlSMS_First_Message(text()->toPlainText(), recipients);
        if (!first || first->mobile.isEmpty())
            return false;
        // The socket is tested first, so it wins if both flags are set. The text goes to cNumber,
        // the number the window was opened with.
        if (xSocket)
            return Mdl_SMS_Socket_Send(cNumber, first->text, cCode_s, Noe_Software);
        preview()->setPlainText(first->text);
        return false;
    }
    SmsBatch batch;
    batch.text = text()->toPlainText();
    batch.date = Is_Fori ? g_Today : Z_Date[0]->Text();
    batch.title = Is_Fori ? QString() : title()->text();
    // Kind 1 is the fallback: instant mode uses it, and so does a bulk message whose selector
    // gives 0 or less. A selected 3 is passed on as 3.
    batch.kind = Is_Fori || Z_Select[0]->z_ID() <= 0 ? 1 : Z_Select[0]->z_ID();
    batch.audience = Noe_Software;
    const std::optional<qint64> queued = MdlSMS_Queue_Batch(batch, recipients);
    // No value at all is a failure and returns false with no message from here, 0 means that
    // nobody could be reached, and only a count above 0 is success.
    if (queued && *queued == 0)
        MDL_Msgbox(FrmSmsTexts::NobodyReachable, MsgKind::Notice, windowTitle());
    return queued && *queued > 0;
}

QByteArray frm_SMS::batchSignature(const SmsRecipients& recipients) const
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto add = [&hash](const QString& part) {
        hash.addData(part.toUtf8());
        // The separator keeps neighbouring parts apart: without it the codes 12 and 3 would hash
        // the same as 1 and 23.
        hash.addData(QByteArrayView("\x1f", 1));
    };
    // These are the values the user can change in a batch, plus the recipients. A new field of
    // that sort in S_Data has to be added here as well, or a changed message would be refused as
    // saved already.
    add(text()->toPlainText());
    add(Is_Fori ? QString() : Z_Date[0]->Text());
    add(Is_Fori ? QString() : title()->text());
    add(QString::number(Is_Fori ? 1 : Z_Select[0]->z_ID()));
    add(recipients.all ? QStringLiteral("*") : QString());
    for (const qint64 code : recipients.codes)
        add(QString::number(code));
    return hash.result();
}

void frm_SMS::CmdSave_Click()
{
    if (!cmdSave->isEnabled())
        return;
    // The title and the kind sit in Frame4, which instant mode hides, so they are required only in
    // bulk mode.
    if (!Is_Fori && (!MDL_Check_Required(TxT[0], CheckRule::NotEmpty) || !MDL_Check_Required(Z_Select[0], CheckRule::NotEmpty)))
        return;
    if (!MDL_Check_Required(TxT[1], CheckRule::NotEmpty))
        return;
    const SmsRecipients recipients = frm_SMS_Get_Selected_Codes();
    // S_Data would return false silently in this case, so the user is told here.
    if (!recipients.all && recipients.codes.isEmpty()) {
        MDL_Msgbox(FrmSmsTexts::NobodyTicked, MsgKind::Notice, windowTitle());
        return;
    }
    const QByteArray signature = batchSignature(recipients);
    if (m_saved == signature) {
        MDL_Msgbox(FrmSmsTexts::SavedAlready, MsgKind::Notice, windowTitle());
        return;
    }
    if (!S_Data(false, false))
        return;
    // Stored only after success, so a failed save can be tried again unchanged.
    m_saved = signature;
    if (!Is_Fori)
        L_Data();
    MDL_Msgbox(FrmSmsTexts::Saved, MsgKind::Notice, windowTitle());
    // Once queued, an instant message cannot also be sent directly from this window.
    cmdSend->setEnabled(false);
}

void frm_SMS::cmdSend_Click()
{
    if (!Is_Fori || !cmdSend->isEnabled() || !MDL_Check_Required(TxT[1], CheckRule::NotEmpty))
        return;
    if (!S_Data(true, false))
        return;
    MDL_Msgbox(FrmSmsTexts::Sent, MsgKind::Notice, windowTitle());
    cmdSend->setEnabled(false);
}

namespace {

void showWindow(frm_SMS* window)
{
    // The window may be gone once MDL_Show_Child returns true, so afterwards only a window that
    // was not shown is touched.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Has to come after the caller has set the mode fields, and gives the dialog its contents and
    // size before it is shown.
    window->Form_Open();
    // A window that is not shown (the user may not open it) is never closed.
    if (!MDL_Show_Child(window, Showing::Modal, RightsCheck::Check))
        delete window;
}

}

void MdlSMS_ShowBulkSms(QWidget* owner, qint32 audience, bool amounts, const QString& title)
{
    auto* window = new frm_SMS(owner);
    window->Is_Fori = false;
    window->Noe_Software = audience;
    window->cIS_Price = amounts;
    window->title()->setText(title);
    showWindow(window);
}

void MdlSMS_ShowInstantSms(QWidget* owner, const QString& number, double code, qint32 audience, bool amounts)
{
    // Checked before the window is built, so an audience kind without instant messages gets only
    // the notice.
    if (!MdlSMS_Has_Instant_Audience(audience)) {
        MDL_Msgbox(FrmSmsTexts::NoAudience, MsgKind::Notice, FrmSmsTexts::Caption);
        return;
    }
    auto* window = new frm_SMS(owner);
    window->Is_Fori = true;
    window->cNumber = number;
    // A code of 0 would name nobody: this mode has no grid to fall back on, so S_Data would find
    // no recipient and return false.
    window->cCode_s = code;
    window->Noe_Software = audience;
    window->cIS_Price = amounts;
    showWindow(window);
}
