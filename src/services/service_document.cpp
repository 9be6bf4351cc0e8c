#include "services/service_document.h"

#include "documents/document_header.h"
#include "documents/row_write.h"

#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/recordset.h"
#include "db/value_kind.h"
#include "documents/cash_controls.h"
#include "documents/lines_panel.h"
#include "documents/taken_code.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/service_hooks.h"
#include "forms_common/standard_controls.h"
#include "shell/users.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <limits>

namespace {
namespace ServiceDocumentTexts {
const QString Code = QStringLiteral(":كد حواله");
const QString Description = QStringLiteral(":توضيحات");
const QStringList LineButtons = {QStringLiteral("خدمات جديد"), QStringLiteral("اصلاح خدمات"), QStringLiteral("حذف خدمات")};
}

const QList<LineColumn> Columns = {
    {QStringLiteral("رديف"), 400},
    {QStringLiteral("كد"), 1000, CellKind::Whole},
    {QStringLiteral("نام خدمات"), 1000},
    {QStringLiteral("شرح خدمات"), 1500},
    {QStringLiteral("ارزش ريالي"), 4000, CellKind::Amount},
    {QStringLiteral("مقدار"), 1000, CellKind::Whole},
    {QStringLiteral("جمع كل"), 1000, CellKind::Amount},
};
constexpr int KindColumn = 1;
constexpr int DescriptionColumn = 3;
constexpr int AmountColumn = 4;
constexpr int CountColumn = 5;
// The columns of the lines as read back, before the row's version where the engine has one.
constexpr int StoredColumns = 6;

constexpr int CodeBox = 0;
constexpr int DescriptionBox = 1;
constexpr int CodeDigits = 6;
// Babat holds 50 characters; the box takes no more.
constexpr int DescriptionLength = 50;

// The values moved into a list of their own size: line lists are made by the thousand when an
// order is read and when it is saved, and a braced list copies every value.
template <typename... Values>
QVariantList listOf(Values&&... values)
{
    QVariantList list;
    list.reserve(sizeof...(values));
    (list.emplace_back(std::forward<Values>(values)), ...);
    return list;
}

DocumentStore storeOf(const ServiceDocumentKind& kind)
{
    return {kind.table, kind.key,
            LinesTable{QLatin1String(kind.linesTable), QStringLiteral("ID_KK"), QLatin1String(kind.key),
                       {QLatin1String(kind.lineKind), QStringLiteral("Sharh"), QStringLiteral("Price"), QStringLiteral("num")}},
            kind.sender, TakenCodeTexts::Invoice};
}
}

ServiceDocument::ServiceDocument(const ServiceDocumentKind& kind, QWidget* parent)
    : DocumentForm(parent, kind.name, kind.caption, storeOf(kind))
    , m_kind(kind)
{
    createControls();
    layOut();
    setEnterSteps();
    Form_Load();
    MDL_Form_Rest_As_Built(this);
    showHandedOver(*m_kind.handOver);
}

void ServiceDocument::createControls()
{
    createNumberBox(CodeDigits);
    Z_Date.create(this, 0);
    createPayer();
    MDL_Bind_Account(Z_Select.create(this, 0));
    createLines(Columns, AmountColumn, CountColumn, ServiceDocumentTexts::LineButtons, AfterLineCommand::NumberElseNewLine,
                DescriptionColumn);
    TxT.create(this, DescriptionBox)->setMaxLength(DescriptionLength);
    createTotal();
    createEntryButtons(ButtonOrder::NewFirst);
    m_dialog = new ServiceLineDialog(m_kind.line, this);
    attachLineDialog(m_dialog);
}

void ServiceDocument::layOut()
{
    layOutDocument(numberDateHead(ServiceDocumentTexts::Code), nullptr, descriptionTotalFoot(ServiceDocumentTexts::Description), {716, 593});
}

void ServiceDocument::setEnterSteps()
{
    m_enter.setSteps(MDL_Document_Header_Steps({.form = this,
                                                .number = TxT[CodeBox],
                                                .date = Z_Date[0],
                                                .payer = m_payer,
                                                .benefactors = &Z_SH,
                                                .account = Z_Select[0],
                                                .afterAccount = m_lines->newButton(),
                                                .withoutBenefactor = TxT[DescriptionBox],
                                                .description = TxT[DescriptionBox],
                                                .save = cmdSave}));
}

// A document handed over that another workstation deleted meanwhile opens cleared, with a word.
// The header is read by its own key, so a document without lines still opens with its header
// (and a save then keeps it, rather than writing a blank header over it).
void ServiceDocument::SMA()
{
    showDocument(true);
}

void ServiceDocument::showDocument(bool tellClosed)
{
    showCurrent({}, [this, tellClosed](const Recordset& rs) { showHeader(rs, tellClosed); },
                [this](qint64 code) { return loadLines(code); });
    if (m_code == 0 && m_kind.opensForNew)
        cmdNew_Click();
}

// The lines with their catalogue names, key order, as they are shown when the document opens and
// again after a save.
QString ServiceDocument::linesReadBack() const
{
    return QStringLiteral("SELECT D.") + QLatin1String(m_kind.lineKind) + QStringLiteral(", S.")
           + QLatin1String(m_kind.line.catalogueName) + QStringLiteral(", D.Sharh, D.Price, D.num, D.ID_KK")
           + MDL_Line_Version(Con_H, QStringLiteral("D")) + QStringLiteral(" FROM ") + QLatin1String(m_kind.linesTable)
           + QStringLiteral(" D LEFT JOIN ") + QLatin1String(m_kind.line.catalogue) + QStringLiteral(" S ON D.")
           + QLatin1String(m_kind.lineKind) + QStringLiteral(" = S.") + QLatin1String(m_kind.line.catalogueKey)
           + QStringLiteral(" WHERE D.") + QLatin1String(m_kind.key) + QStringLiteral(" = ? ORDER BY D.ID_KK");
}

// The lines shown, each also as the save names it (ID_KK, then kind, Sharh, Price, num, or the row's
// version where the engine has one).
DocumentForm::StoredLines ServiceDocument::loadLines(qint64 code)
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H, linesReadBack(), RecordsetMode::Read, {code}))
        return std::nullopt;
    const bool versioned = rs.fieldCount() > StoredColumns;
    // Kept as read, one line after another in one list, and shown in their columns' way when
    // painted: an order's lines come by the thousand and are read again after every save.
    QVariantList lines;
    QList<QVariantList> stored;
    lines.reserve(rs.recordCount() * (Columns.size() - 1));
    stored.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext()) {
        QVariant kind = rs.value(0);
        QVariant description = rs.value(2);
        QVariant price = rs.value(3);
        QVariant count = rs.value(4);
        // Read where they are held: PostgreSQL's whole numbers come unsigned, which Qt's conversion
        // takes the long way.
        const qint64 unit = MDL_Whole_Value(price);
        const qint64 number = MDL_Whole_Value(count);
        lines.emplaceBack(MDL_Whole_Value(kind));
        lines.emplaceBack(MDL_Text_Or_Empty(rs.value(1)));
        lines.emplaceBack(MDL_Text_Or_Empty(description));
        lines.emplaceBack(unit);
        lines.emplaceBack(number);
        lines.emplaceBack(unit * number);
        stored.append(versioned ? listOf(rs.value(5), rs.value(6))
                                : listOf(rs.value(5), std::move(kind), std::move(description), std::move(price), std::move(count)));
    }
    showLineValuesFlat(std::move(lines));
    return stored;
}

void ServiceDocument::L_Data(qint64 code)
{
    showHeaderRow(code, headerColumns(), headerMore(true));
}

void ServiceDocument::showHeader(const Recordset& header, bool tellClosed)
{
    showHeaderRow(header, headerColumns(), headerMore(tellClosed));
}

HeaderColumns ServiceDocument::headerColumns() const
{
    return {m_kind.date, "ID_K_SetN", "Babat"};
}

std::function<void(const Recordset&)> ServiceDocument::headerMore(bool tellClosed)
{
    return [this, tellClosed](const Recordset& rs) {
        if (!m_kind.levelled)
            return;
        const qint32 level = rs.value(QStringLiteral("Noe_BG")).toInt();
        cmdSave->setVisible(tellClosed ? MDL_Check_Level(level) : MDL_Level_Reached(level));
    };
}

void ServiceDocument::cmdNew_Click()
{
    // A new document has no level yet: the Save a locked one hid comes back.
    cmdSave->setVisible(true);
    newDocument();
}

bool ServiceDocument::checkInput()
{
    QLineEdit* code = TxT[CodeBox];
    return MDL_Check_Required(code, CheckRule::Positive)
           && MDL_Check_At_Most(code, MDL_Box_Number(code), std::numeric_limits<qint32>::max())
           && MDL_Check_Required(Z_Select[0], CheckRule::NotEmpty) && m_payer->checkRequired();
}

QList<QVariantList> ServiceDocument::lineValues() const
{
    const DocumentLines& lines = m_lines->lines();
    QList<QVariantList> values;
    values.reserve(lines.lineCount());
    for (int line = 0; line < lines.lineCount(); ++line)
        values.append(listOf(lines.number(line, KindColumn), lines.cell(line, DescriptionColumn), lines.amount(line, AmountColumn),
                             lines.number(line, CountColumn)));
    return values;
}

void ServiceDocument::writeHeader(Recordset& rs)
{
    rs.setValue(QLatin1String(m_kind.date), Z_Date[0]->Text());
    rs.setValue(QStringLiteral("ID_K_SetN"), Z_Select[0]->z_ID());
    m_payer->write(rs);
    rs.setValue(QStringLiteral("Babat"), MDL_Stored_Letters(TxT[DescriptionBox]->text().trimmed()));
    rs.setValue(QStringLiteral("ID_U"), g_Code_U);
    rs.setValue(QStringLiteral("ID_SH"), g_ID_SH);
    rs.setValue(QStringLiteral("BGN"), 1);
    if (m_kind.levelled)
        rs.setValue(QStringLiteral("Noe_BG"), MDL_Access_Level());
}

// Shown as SMA shows it, but over the boxes as they are and from the header row the save left;
// the lines are read again, their catalogue names and numbers as stored.
void ServiceDocument::showSaved(const Recordset& header)
{
    showSavedOver(header, [this](const Recordset& rs) { showHeader(rs, true); }, [this](qint64 code) { return loadLines(code); });
}

void ServiceDocument::documentSaved(qint64 was)
{
    if (m_kind.levelled)
        MDL_Service_Log(OperationKind::SaveNew, was, m_kind.caption);
}

// The user was told when the document opened that it is closed to him.
void ServiceDocument::showStored()
{
    if (m_code != 0) {
        showDocument(false);
        return;
    }
    MDL_Form_Clear(this);
    m_lines->clear();
    TxTJame->setPrice(0);
}
