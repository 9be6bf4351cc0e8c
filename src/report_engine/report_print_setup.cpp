/*
 * Asks for the printer, the number of copies and the title before a print. MDL_Print_Setup puts
 * the title into a global, shows the window and reads the answer from the two globals once the
 * window has closed. The printer and the copies do not come back that way: the Print button writes
 * them straight into the current printer's record. Because the globals are shared, one setup must
 * end before another begins.
 */
#include "report_engine/report_print_setup.h"

#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "report_engine/report_printer.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

// The answer of the last setup: set to true only by the Print button.
bool g_Print_Go = false;
// Carries the title both ways: the window's first text, then what the user made of it.
QString g_Print_Text;

namespace {
namespace ReportPrintSetupTexts {
const QString Caption = QStringLiteral("چاپ");
const QString ChoosePrinter = QStringLiteral("انتخاب چاپگر");
const QString Copies = QStringLiteral(":تعداد");
const QString Print = QStringLiteral("چاپ");
const QString Exit = QStringLiteral("خروج");
const QString Settings = QStringLiteral("تنظيمات چاپ");
}

constexpr int SetupTitleLength = 100;
constexpr int CopiesDigits = 3;
}

frmPrint::frmPrint(QWidget* parent)
    : Form(parent, QStringLiteral("frmPrint"), ReportPrintSetupTexts::Caption)
{
    createControls();
    layOut();
    Form_Load();
    // Reads g_Print_Text into the title box, so the global must be filled before the window is
    // built.
    loadPrinters();
}

void frmPrint::createControls()
{
    m_printers = new QComboBox(this);
    m_printers->setObjectName(QStringLiteral("Combo1"));
    // Starts at one copy each time; the current printer's copies are not read into the box.
    m_copies = new QLineEdit(QStringLiteral("1"), this);
    m_copies->setObjectName(QStringLiteral("TxT_0"));
    m_copies->setMaxLength(CopiesDigits);
    MDL_Digits_Only(m_copies);
    connect(m_copies, &QLineEdit::textChanged, this, &frmPrint::copiesChanged);
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("TxT_1"));
    m_title->setMaxLength(SetupTitleLength);
    QFont titleFont(QStringLiteral("Titr"));
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_print = new QPushButton(ReportPrintSetupTexts::Print, this);
    m_print->setObjectName(QStringLiteral("cmdPrint"));
    m_exit = new QPushButton(ReportPrintSetupTexts::Exit, this);
    m_exit->setObjectName(QStringLiteral("cmdExit"));
    m_settings = new QPushButton(ReportPrintSetupTexts::Settings, this);
    m_settings->setObjectName(QStringLiteral("cmdSetPrint"));
    m_settings->setEnabled(false);
    setTabOrder(m_printers, m_copies);
    setTabOrder(m_copies, m_title);
    setTabOrder(m_title, m_print);
    setTabOrder(m_print, m_exit);
}

void frmPrint::layOut()
{
    auto* printerFrame = new QGroupBox(ReportPrintSetupTexts::ChoosePrinter, this);
    (new QVBoxLayout(printerFrame))->addWidget(m_printers);
    auto* copiesFrame = new QGroupBox(this);
    auto* copiesRow = new QHBoxLayout(copiesFrame);
    copiesRow->addWidget(new QLabel(ReportPrintSetupTexts::Copies, copiesFrame));
    copiesRow->addWidget(m_copies);
    copiesRow->addStretch();
    auto* buttonFrame = new QGroupBox(this);
    auto* buttons = new QHBoxLayout(buttonFrame);
    buttons->addWidget(m_print);
    buttons->addWidget(m_exit);
    buttons->addWidget(m_settings);
    auto* page = new QVBoxLayout(this);
    page->addWidget(printerFrame);
    page->addWidget(copiesFrame);
    page->addWidget(m_title);
    page->addWidget(buttonFrame);
    // Comes last because the size hint is that of the finished layout; at least 330 pixels wide.
    setFixedSize(sizeHint().expandedTo(QSize(330, 0)));
}

void frmPrint::loadPrinters()
{
    m_printers->addItems(MDL_Printer_Names());
    // The list is not editable, so a name missing from it changes nothing and the first printer
    // stays selected.
    m_printers->setCurrentText(MDL_Current_Printer().name);
    m_title->setText(g_Print_Text);
}

// The box never shows less than one copy: an emptied box shows "1" again, selected, so that
// the next digit typed replaces it.
void frmPrint::copiesChanged(const QString& text)
{
    // A typed 0 becomes "1" as well, and the text is rewritten only where it differs from the
    // number's plain form.
    const QString shown = QString::number(std::max<qint64>(1, qint64(MDL_Val(text))));
    if (shown == text)
        return;
    // Keeps setText from calling this slot again through textChanged.
    const QSignalBlocker blocker(m_copies);
    m_copies->setText(shown);
    // Looks at the text as the user left it, not at the "1" just put in.
    if (text.isEmpty())
        m_copies->selectAll();
}

void frmPrint::cmdPrint_Click()
{
    // A reference, so the choices outlast this window.
    CurrentPrinter& current = MDL_Current_Printer();
    // With no printers the box's text is empty, and the name already set is kept.
    if (MDL_Printer_Names().contains(m_printers->currentText()))
        current.name = m_printers->currentText();
    // Text that gives no whole number of at least 1 leaves the earlier count in place.
    if (const auto copies = MDL_Whole_Int32(MDL_Val(m_copies->text())); copies && *copies >= 1)
        current.copies = *copies;
    g_Print_Text = m_title->text();
    g_Print_Go = true;
    MDL_Form_Close(this);
}

void frmPrint::cmdExit_Click()
{
    g_Print_Go = false;
    MDL_Form_Close(this);
}

// Returns whether Print was pressed. An empty title is first taken from the owner's window, and
// stays so in the caller's variable even when the user leaves without printing.
bool MDL_Print_Setup(QWidget* owner, QString& title)
{
    if (title.isEmpty() && owner)
        title = owner->windowTitle();
    // Reset here so that closing the window without either button counts as not printing.
    g_Print_Go = false;
    g_Print_Text = title;
    frmPrint window(owner);
    // The globals are read on the next lines, so this call has to last until the window is closed.
    MDL_Show_Child(&window);
    title = g_Print_Text;
    return g_Print_Go;
}
