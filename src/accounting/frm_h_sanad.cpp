#include "accounting/frm_h_sanad.h"

#include "accounting/accounting_database.h"
#include "controls/z_date.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/recordset.h"
#include "forms_common/column_widths.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/grid.h"
#include "forms_common/grid_print.h"
#include "forms_common/input_helpers.h"
#include "shell/users.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
namespace Texts {
const QString Caption = QStringLiteral("صدور سند حسابداري");
const QString Frame = QStringLiteral("مشخصات سند حسابداري");
const QString Period = QStringLiteral(":سال مالي");
const QString Number = QStringLiteral(":شماره سند");
const QString Description = QStringLiteral(":شرح سند");
const QString Date = QStringLiteral(":تاريخ سند");
const QString Debit = QStringLiteral("بدهكار");
const QString Credit = QStringLiteral("بستانكار");
const QString Difference = QStringLiteral("مغايرت");
const QString Send = QStringLiteral("ارسال سند حسابداري");
const QString Archive = QStringLiteral("بايگاني اسناد");
const QString Refresh = QStringLiteral("بازخواني");
const QString Print = QStringLiteral("چاپ");
const QString Exit = QStringLiteral("خروج");
const QString DefaultDescription = QStringLiteral("كمكهاي نقدي از ولمارين تا مورخ ");
const QString Headers = QStringLiteral("هزينه|پروژه|شرح|بستانكار|بدهكار|سرفصل|كد حساب|رديف");
const QString DifferenceQuestion = QStringLiteral("سند داراي مغايرت مي باشد آيا مايل به ادامه كار هستيد؟");
const QString SendQuestion = QStringLiteral("آيا مايل به ارسال سند به حسابداري هستيد؟");
const QString Sent = QStringLiteral("سند حسابداري با موفقيت صادر شد، لطفا براي تائيد به نرم افزار حسابداري مراجع كنيد");
const QString ArchiveQuestion = QStringLiteral("آيا مايل به بايگاني اسناد نقدي هستيد؟  با اين كار اسناد قابليت حذف و اصلاح و صدور سند حسابداري نخواهند داشت");
// Our own: the refusals of input the accounting side cannot take, and of a send it cannot post.
const QString BadNumber = QStringLiteral("شماره سند بايد عدد باشد");
const QString BadDescription = QStringLiteral("شرح سند نبايد علامت ' داشته باشد و بيش از 150 حرف باشد");
const QString NoDatabase = QStringLiteral("بانك اطلاعاتي حسابداري سال مالي %1 وجود ندارد؛ سندي ارسال نشد");
const QString MissingAccounts = QStringLiteral("اين حسابها در حسابداري وجود ندارد؛ سندي ارسال نشد: %1");
const QString NothingLeft = QStringLiteral("سطري براي ارسال باقي نمانده است");
}

// The accounting side takes the description in 150 characters.
constexpr int DescriptionLength = 150;
constexpr int NumberDigits = 6;
constexpr int PeriodDigits = 2;
enum Column { CostCentre, Project, Line, CreditColumn, DebitColumn, Heading, Account, RowNumber };
const QList<double> Shares{0.05, 0.05, 0.4, 0.1, 0.1, 0.05, 0.15, 0.07};
const QColor DebitColour(0, 0, 0xC0);
const QColor CreditColour(0xC0, 0, 0);

void setTextColour(QLineEdit* box, const QColor& colour)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, colour);
    box->setPalette(palette);
}
}

frm_H_Sanad::frm_H_Sanad(const VoucherSelection& selection, QWidget* parent)
    : Form(parent)
    , m_selection(selection)
{
    setObjectName(QStringLiteral("frm_H_Sanad"));
    setWindowTitle(Texts::Caption);
    createControls();
    layOut();
    Form_Load();
    MDL_Set_Cancel_Button(this, cmdExit);
    Z_Date[0]->setText(g_Today);
    TxT[0]->setText(QString::number(g_Dore));
    TxT[1]->setText(QStringLiteral("0"));
    TxT[2]->setText(Texts::DefaultDescription + g_Today);
    SMA();
    cmdSave->setEnabled(g_Dore != 0);
}

void frm_H_Sanad::createControls()
{
    QLineEdit* period = TxT.create(this, 0);
    period->setMaxLength(PeriodDigits);
    period->setReadOnly(true);
    QLineEdit* number = TxT.create(this, 1);
    number->setMaxLength(NumberDigits);
    MDL_Digits_Only(number);
    TxT.create(this, 2)->setMaxLength(DescriptionLength);
    Z_Date.create(this, 0);
    for (QLineEdit** total : {&TxtBed, &TxtBes, &TxtJame}) {
        *total = new QLineEdit(QStringLiteral("0"), this);
        (*total)->setReadOnly(true);
    }
    TxtBed->setObjectName(QStringLiteral("TxtBed"));
    TxtBes->setObjectName(QStringLiteral("TxtBes"));
    TxtJame->setObjectName(QStringLiteral("TxtJame"));
    setTextColour(TxtBed, DebitColour);
    setTextColour(TxtBes, CreditColour);
    connect(TxtBed, &QLineEdit::textChanged, this, [this] { showBalance(); });
    connect(TxtBes, &QLineEdit::textChanged, this, [this] { showBalance(); });
    MSH = MDL_New_Control<QTableView>(this, QStringLiteral("MSH"));
    cmdSave = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSave"), Texts::Send);
    cmdBGN = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdBGN"), Texts::Archive);
    cmdRefresh = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdRefresh"), Texts::Refresh);
    cmd_MSHPrint = MDL_New_Control<QPushButton>(this, QStringLiteral("cmd_MSHPrint"), Texts::Print);
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), Texts::Exit);
}

void frm_H_Sanad::layOut()
{
    auto* frame = new QGroupBox(Texts::Frame, this);
    auto* header = new QGridLayout(frame);
    header->addWidget(new QLabel(Texts::Period, frame), 0, 0);
    header->addWidget(TxT[0], 0, 1);
    header->addWidget(new QLabel(Texts::Number, frame), 0, 2);
    header->addWidget(TxT[1], 0, 3);
    header->addWidget(new QLabel(Texts::Date, frame), 0, 4);
    header->addWidget(Z_Date[0], 0, 5);
    header->addWidget(new QLabel(Texts::Description, frame), 1, 0);
    header->addWidget(TxT[2], 1, 1, 1, 5);
    auto* totals = new QHBoxLayout;
    for (auto [label, box] : {std::pair{Texts::Debit, TxtBed}, std::pair{Texts::Credit, TxtBes},
                              std::pair{Texts::Difference, TxtJame}}) {
        totals->addWidget(new QLabel(label, this));
        totals->addWidget(box);
    }
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdSave, cmdBGN, cmdRefresh, cmd_MSHPrint, cmdExit})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto* window = new QVBoxLayout(this);
    window->addWidget(frame);
    window->addWidget(MSH, 1);
    window->addLayout(totals);
    window->addLayout(buttons);
    resize(980, 600);
}

void frm_H_Sanad::SMA()
{
    const BoundSql preview = MDL_Voucher_Preview(m_selection);
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H, preview.sql, RecordsetMode::Read, preview.params))
        return;
    GridLook look;
    look.highlight = true;
    look.firstAmountColumn = DebitColumn;
    look.secondAmountColumn = CreditColumn;
    look.fontColumns = 2;
    look.lastColumnFlag = true;
    look.rowNumberColumn = RowNumber;
    for (int column = 0; column < int(Shares.size()); ++column)
        look.sizedColumns.insert(column);
    for (int column : {CostCentre, Project, Heading, Account})
        look.columnStyles[column].gridFont = true;
    qint64 debit = 0;
    qint64 credit = 0;
    QList<QVariantList> lines = rs.takeRows();
    for (const QVariantList& line : lines) {
        debit += line.value(DebitColumn).toLongLong();
        credit += line.value(CreditColumn).toLongLong();
    }
    MDL_Grid_Show(MSH, new GridModel(Texts::Headers.split(QLatin1Char('|')), std::move(lines), look, MSH), look);
    MDL_Share_Columns(MSH, Shares);
    TxtBed->setText(QString::number(debit));
    TxtBes->setText(QString::number(credit));
    showBalance();
}

// The columns keep their shares of the grid as the window changes size.
void frm_H_Sanad::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    // The grid takes its new size from the layout first.
    if (layout())
        layout()->activate();
    MDL_Share_Columns(MSH, Shares);
}

// The grid has its width only once the window is on the screen.
void frm_H_Sanad::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    QTimer::singleShot(0, this, [this] { MDL_Share_Columns(MSH, Shares); });
}

int frm_H_Sanad::lineCount() const
{
    return MDL_Grid_Row_Count(MSH) - 1;
}

void frm_H_Sanad::showBalance()
{
    const qint64 difference = TxtBed->text().toLongLong() - TxtBes->text().toLongLong();
    setTextColour(TxtJame, difference > 0 ? DebitColour : difference < 0 ? CreditColour : QColor(Qt::white));
    TxtJame->setText(QString::number(std::abs(difference)));
}

// What the accounting side cannot take is refused here, before anything is asked.
bool frm_H_Sanad::headerIsValid()
{
    if (!MDL_Check_Required(TxT[0], CheckRule::Positive) || !MDL_Check_Required(TxT[2], CheckRule::NotEmpty))
        return false;
    const auto refuse = [this](const QString& text, QWidget* box) {
        MDL_Msgbox(text, MsgKind::Warning, windowTitle());
        box->setFocus(Qt::OtherFocusReason);
        return false;
    };
    bool digits = false;
    TxT[1]->text().toLongLong(&digits);
    if (!digits)
        return refuse(Texts::BadNumber, TxT[1]);
    if (TxT[2]->text().contains(QLatin1Char('\'')) || TxT[2]->text().size() > DescriptionLength)
        return refuse(Texts::BadDescription, TxT[2]);
    return true;
}

void frm_H_Sanad::CmdSave_Click()
{
    SMA();
    if (lineCount() <= 0)
        return;
    if (TxtJame->text().toLongLong() != 0
        && MDL_Msgbox(Texts::DifferenceQuestion, MsgKind::StopQuestion, windowTitle()) != MsgAnswer::Yes)
        return;
    if (!headerIsValid())
        return;
    S_Data();
}

bool frm_H_Sanad::S_Data()
{
    if (MDL_Msgbox(Texts::SendQuestion, MsgKind::WarningQuestion, cmdSave->text()) != MsgAnswer::Yes)
        return false;
    const VoucherHeader header{.period = TxT[0]->text().toInt(),
                               .number = TxT[1]->text().toLongLong(),
                               .date = Z_Date[0]->Text(),
                               .description = TxT[2]->text(),
                               .user = g_Code_U};
    const VoucherSend sent = Send_Sanad(g_ID_Sys, m_selection, header);
    switch (sent.result) {
    case VoucherSend::Result::Sent:
        MDL_Msgbox(Texts::Sent, MsgKind::Notice, windowTitle());
        break;
    case VoucherSend::Result::NoDatabase:
        MDL_Msgbox(Texts::NoDatabase.arg(TxT[0]->text()), MsgKind::Warning, windowTitle());
        break;
    case VoucherSend::Result::MissingAccounts:
        MDL_Msgbox(Texts::MissingAccounts.arg(sent.missingAccounts.join(QStringLiteral("، "))), MsgKind::Warning,
                   windowTitle());
        break;
    case VoucherSend::Result::Nothing:
        MDL_Msgbox(Texts::NothingLeft, MsgKind::Warning, windowTitle());
        break;
    case VoucherSend::Result::Failed:
        break;
    }
    SMA();
    return sent.result == VoucherSend::Result::Sent;
}

void frm_H_Sanad::cmdBGN_Click()
{
    SMA();
    if (lineCount() <= 0 || !MDL_Can_Archive())
        return;
    if (MDL_Msgbox(Texts::ArchiveQuestion, MsgKind::StopQuestion, cmdBGN->text()) != MsgAnswer::Yes)
        return;
    if (MDL_Archive_Voucher_Records(m_selection))
        SMA();
}

void frm_H_Sanad::cmdRefresh_Click()
{
    SMA();
}

void frm_H_Sanad::cmd_MSHPrint_Click()
{
    QString caption;
    MDL_Grid_Print(MSH, caption, true, 1);
}

void frm_H_Sanad::cmdExit_Click()
{
    MDL_Form_Close(this);
}
