#include "cash/frm_resid.h"

#include "core/control_chars.h"
#include "core/globals.h"
#include "forms_common/form_show.h"
#include "report_engine/print_settings.h"
#include "report_engine/report_print_setup.h"
#include "report_engine/report_printer.h"
#include "sql/amount_words.h"

#include <QFrame>
#include <QImage>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {
namespace FrmResidTexts {
const QString Caption = QStringLiteral("رسيد");
const QString Number = QStringLiteral("شماره: ");
const QString Date = QStringLiteral("تاريخ: ");
const QString Receiver = QStringLiteral("امضاء دريافت كننده");
const QString Accounting = QStringLiteral("حسابداري");
const QString Manager = QStringLiteral("مدير عامل");
const QString FileCode = QStringLiteral("كد پرونده: ");
const QString BookCode = QStringLiteral("كد دسته قبض: ");
const QString Cashier = QStringLiteral("صندوقدار");
const QString Print = QStringLiteral("چاپ");
const QString Exit = QStringLiteral("خروج");
const QString Received = QStringLiteral(" دريافت گرديد./");
// The amount in words is in tomans: a tenth of the rials.
const QString WordsUnit = QStringLiteral("تومان");
}

constexpr qint16 CashReceived = 1;
constexpr qint16 CashPaid = 2;
constexpr qint16 SheetsHandedOver = 3;
constexpr int Labels = 12;
constexpr int Signatures = 3;
constexpr int DesignWidth = 720;
// The room above the signatures and the room below them left to sign in.
constexpr int SentenceGap = 30;
constexpr int SignatureGap = 40;
// The print settings' receipt texts the acknowledgement carries, in the order of their places:
// the saying, the three signature captions, the note.
const QStringList AcknowledgementSettings{QStringLiteral("Matn_R_Hadis"), QStringLiteral("Matn_R_Emza1"),
                                          QStringLiteral("Matn_R_Emza2"), QStringLiteral("Matn_R_Emza3"),
                                          QStringLiteral("Matn_R_Tazakor")};

// The rials of the text in tomans, a half going to the even neighbour (25 is 2, 35 is 4); none
// for a text that is not a number.
std::optional<qint64> tomans(const QString& rials)
{
    bool number = false;
    const double value = QString(rials).remove(QLatin1Char(',')).trimmed().toDouble(&number);
    if (!number || !std::isfinite(value))
        return std::nullopt;
    return qint64(std::nearbyint(value / 10.0));
}

}

frmResid::frmResid(const ReceiptTitles& titles, QWidget* parent)
    : ExitForm(parent, QStringLiteral("frmResid"), FrmResidTexts::Caption)
    , m_titles(titles)
{
    createControls();
    layOut();
    fill();
    Form_Load();
    fitToTexts();
}

void frmResid::createControls()
{
    for (int label = 0; label < Labels; ++label)
        Label1.create(this, label)->setWordWrap(true);
    for (const int centred : {0, 5, 6, 7, 8, 9, 11})
        Label1[centred]->setAlignment(Qt::AlignCenter);
    Label1[0]->setStyleSheet(QStringLiteral("font-size: 15pt; font-weight: bold;"));
    Label1[5]->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold;"));
    Label1[3]->setStyleSheet(QStringLiteral("font-size: 11pt;"));
    Label1[6]->setText(FrmResidTexts::Receiver);
    Label1[8]->setText(FrmResidTexts::Accounting);
    Label1[9]->setText(FrmResidTexts::Manager);
    Label1[11]->setText(FrmResidTexts::Cashier);
    lblSaying = MDL_New_Control<QLabel>(this, QStringLiteral("lblSaying"));
    for (int signature = 0; signature < Signatures; ++signature)
        lblSignature.create(this, signature);
    lblNote = MDL_New_Control<QLabel>(this, QStringLiteral("lblNote"));
    lblNote->setStyleSheet(QStringLiteral("font-size: 8pt;"));
    for (QLabel* text : {lblSaying, lblSignature[0], lblSignature[1], lblSignature[2], lblNote}) {
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignCenter);
    }
    lblNote->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmdPrint = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdPrint"), FrmResidTexts::Print);
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), FrmResidTexts::Exit);
}

void frmResid::placeLabels(QGridLayout* grid, std::initializer_list<LabelPlace> places)
{
    for (const LabelPlace& place : places)
        grid->addWidget(Label1[place.label], place.row, place.column);
}

// The print settings' texts stand in rows of their own, which take no room while their texts
// are hidden, so an acknowledgement without them looks as it always did. Every text fills its
// place and wraps inside it, so that the room the window is given for it is the room it has.
void frmResid::layOut()
{
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* page = new QVBoxLayout(frame);
    page->addWidget(lblSaying);
    // The name and the title take the middle, which is as wide as the two sides together.
    auto* head = new QGridLayout;
    placeLabels(head, {{1, 0, 0}, {0, 0, 1}, {4, 0, 2}, {2, 1, 0}, {5, 1, 1}, {10, 1, 2}});
    head->setColumnStretch(0, 1);
    head->setColumnStretch(1, 2);
    head->setColumnStretch(2, 1);
    page->addLayout(head);
    auto* line = new QFrame(frame);
    line->setFrameShape(QFrame::HLine);
    page->addWidget(line);
    page->addWidget(Label1[3]);
    page->addSpacing(SentenceGap);
    auto* signatures = new QGridLayout;
    placeLabels(signatures, {{6, 0, 0}, {11, 0, 1}, {8, 0, 2}, {7, 1, 0}, {9, 1, 2}});
    for (int signature = 0; signature < Signatures; ++signature) {
        signatures->addWidget(lblSignature[signature], 2, signature);
        signatures->setColumnStretch(signature, 1);
    }
    page->addLayout(signatures);
    page->addSpacing(SignatureGap);
    page->addWidget(lblNote);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdExit);
    auto* window = new QVBoxLayout(this);
    window->addWidget(frame);
    window->addLayout(buttons);
}

// The design's width, or wider for a word that needs it, and as tall as the texts need at that
// width: the page is the window drawn on the printer, so a line the window cuts is a line the
// collector signs cut. Texts as long as their columns take less than the height of the smallest screen.
void frmResid::fitToTexts()
{
    ensurePolished();
    QLayout* window = layout();
    window->activate();
    const int width = std::max(DesignWidth, window->totalMinimumSize().width());
    setFixedSize(width, window->totalHeightForWidth(width));
}

QString frmResid::sentence(const ReceiptTitles& t)
{
    switch (t.Noe_Resid) {
    case CashReceived:
    case CashPaid: {
        const std::optional<qint64> amount = tomans(t.C_Price);
        const QString words = amount ? MDL_Amount_Words(*amount, FrmResidTexts::WordsUnit) : QString();
        const QString purpose = t.Noe_Resid == CashPaid ? QStringLiteral(" بابت ") + t.C_Babat : t.C_Babat;
        return QStringLiteral("مبلغ ") + t.C_Price + QStringLiteral(" ريال ") + QStringLiteral(" معادل ") + words
               + QStringLiteral(" نقداً ") + QStringLiteral(" در تاريخ ") + t.C_Date + purpose + QStringLiteral("\r\n")
               + QStringLiteral(" از ") + t.C_Name_Hesab + QStringLiteral(" توسط ") + t.C_Kelvash + FrmResidTexts::Received;
    }
    case SheetsHandedOver:
        return QStringLiteral("تعداد ") + QString::number(qint64(t.C_Code) - t.C_Num + 1)
               + QStringLiteral(" برگه قبض از شماره ") + QString::number(t.C_Num) + QStringLiteral(" تا شماره ")
               + QString::number(t.C_Code) + QStringLiteral(" با عنوان ") + t.C_Name_Hesab + QStringLiteral(" در تاريخ ")
               + t.C_Date + QStringLiteral(" توسط ") + t.C_Kelvash + FrmResidTexts::Received + t.C_Babat;
    default:
        return {};
    }
}

// Read once, as the window fills: each acknowledgement is a window of its own. A failed read is
// reported, and the acknowledgement prints without them.
void frmResid::fillSettings()
{
    const std::optional<ReportSettings> settings = MDL_Read_Print_Settings(AcknowledgementSettings);
    const QList<QLabel*> places{lblSaying, lblSignature[0], lblSignature[1], lblSignature[2], lblNote};
    for (int place = 0; place < places.size(); ++place) {
        const QString& name = AcknowledgementSettings.at(place);
        const bool given = settings && settings->given(name);
        places[place]->setText(given ? settings->text(name) : QString());
        places[place]->setHidden(!given);
    }
}

void frmResid::fill()
{
    fillSettings();
    Label1[0]->setText(g_Name_Company);
    Label1[1]->setText(FrmResidTexts::Number + QString::number(m_titles.C_Num));
    Label1[2]->setText(FrmResidTexts::Date + m_titles.C_Date);
    Label1[4]->setText(g_Today + QLatin1Char(' ') + QLocale().toString(QTime::currentTime(), QLocale::ShortFormat));
    Label1[5]->setText(m_titles.Titr_Resid);
    Label1[10]->setText(FrmResidTexts::FileCode + QString::number(m_titles.C_Code));
    if (m_titles.Noe_Resid < CashReceived || m_titles.Noe_Resid > SheetsHandedOver)
        return;
    Label1[3]->setText(MDL_Shown_Line_Breaks(sentence(m_titles)));
    if (m_titles.Noe_Resid == SheetsHandedOver)
        Label1[10]->setText(FrmResidTexts::BookCode + m_titles.C_Price);
    Label1[7]->setText(m_titles.C_Kelvash);
}

void frmResid::paintPage(QPainter& painter)
{
    const QString look = styleSheet();
    setStyleSheet(QStringLiteral("QWidget { background: white; color: black; } QFrame { border-color: black; }"));
    cmdPrint->hide();
    cmdExit->hide();
    render(&painter);
    cmdPrint->show();
    cmdExit->show();
    setStyleSheet(look);
}

QImage frmResid::printedPage()
{
    QImage page(size(), QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QPainter painter(&page);
    paintPage(painter);
    return page;
}

// The page is the window as it shows, without its buttons, drawn on the printer itself rather than
// a picture of the screen enlarged, so that its text is as sharp as the printer prints; printed,
// the window has done its work.
void frmResid::cmdPrint_Click()
{
    QString title;
    if (!MDL_Print_Setup(this, title))
        return;
    MDL_Print_Drawing(size(), [this](QPainter& painter) { paintPage(painter); }, this, windowTitle(),
                      QStringLiteral("frmResid.cmdPrint_Click"));
    MDL_Form_Close(this);
}
