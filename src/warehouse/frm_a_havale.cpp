#include "warehouse/frm_a_havale.h"

#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "db/read_ahead.h"
#include "core/recordset.h"
#include "db/value_kind.h"
#include "documents/document_header.h"
#include "documents/lines_panel.h"
#include "documents/taken_code.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/service_hooks.h"
#include "forms_common/standard_controls.h"
#include "shell/users.h"
#include "warehouse/anbar_entry.h"
#include "warehouse/frm_a_nkala.h"
#include "warehouse/goods_levels.h"

#include <QCloseEvent>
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
namespace FrmAHavaleTexts {
const QString Insert = QStringLiteral("ثبت ");
const QString Change = QStringLiteral("اصلاح ");
const QString Number = QStringLiteral(":كد حواله");
const QString Description = QStringLiteral(":توضيحات");
const QString Value = QStringLiteral(":ارزش ريالي");
const QString Account = QStringLiteral("حساب");
const QStringList LineButtons = {QStringLiteral("كالاي جديد"), QStringLiteral("اصلاح كالا"), QStringLiteral("حذف كالا")};
const QString LineBreak = QStringLiteral("\n");
}

const QList<LineColumn> Columns = {
    {QStringLiteral("رديف"), 600},
    {QStringLiteral("كد كالا"), 1000},
    {QStringLiteral("نام كالا"), 3000},
    {QStringLiteral("واحد"), 1500},
    {QStringLiteral("تعداد"), 1000, CellKind::Count},
    {QStringLiteral("مبلغ"), 1300, CellKind::Amount},
    {QStringLiteral("مبلغ كل"), 1700, CellKind::Amount},
    {QString(), 0, CellKind::Whole},
};

constexpr int NumberBox = 0;
constexpr int DescriptionBox = 1;
constexpr int NumberDigits = 9;
// Matn holds 100 characters.
constexpr int DescriptionLength = 100;
const QString Sender = QStringLiteral("Frm_A_Havale");

// Goods-donation messages, by the benefactor's kind.
constexpr qint32 GeneralGoodsSms = 5;
constexpr qint32 ParticipatingGoodsSms = 6;

const DocumentStore Store{
    "A_Faktor", "Code_F",
    LinesTable{QStringLiteral("A_FFaktor"), QStringLiteral("ID_FF"), QStringLiteral("Code_F"),
               {QStringLiteral("ID_K"), QStringLiteral("Num_K"), QStringLiteral("Code_K"), QStringLiteral("Price")}},
    Sender, TakenCodeTexts::Invoice};

// The columns of a note's lines as read, before the row's version where the engine has one.
constexpr int StoredColumns = 7;

// A note's lines, each also as the save names it. Whose catalogue names the goods is the header's
// to say, read with it: asked in the lines' statement, it was asked again on every line. Goods of
// the program's own catalogue are joined; only another year's go through the functions, which read
// its database line by line.
QString linesStatement(bool ownCatalogue)
{
    const QString version = MDL_Line_Version(Con_H, QStringLiteral("FF"));
    if (ownCatalogue)
        return QStringLiteral("SELECT FF.Code_K, K.Name_K, V.Name_VH, FF.Num_K, FF.Price, FF.ID_K, FF.ID_FF") + version
               + QStringLiteral(" FROM A_FFaktor FF LEFT JOIN A_Kala K ON K.ID_K = FF.ID_K LEFT JOIN A_T_Vahed V ON V.ID_VH = K.ID_VH "
                                "WHERE FF.Code_F = ? ORDER BY FF.ID_FF");
    return QStringLiteral("SELECT FF.Code_K, Get_NameKala(FF.ID_K, F.Dore), Get_VahedKala(FF.ID_K, F.Dore), FF.Num_K, FF.Price, "
                          "FF.ID_K, FF.ID_FF")
           + version
           + QStringLiteral(" FROM A_FFaktor FF INNER JOIN A_Faktor F ON F.Code_F = FF.Code_F WHERE FF.Code_F = ? ORDER BY FF.ID_FF");
}
}

// The caption follows the kind and whether a note is new, once the window opens.
Frm_A_Havale::Frm_A_Havale(QWidget* parent)
    : DocumentForm(parent, QStringLiteral("Frm_A_Havale"), QString(), Store, &g_Edit_A_Havale)
{
    // The lines of the note to open are asked for before the window is built: the server reads
    // them while the controls are made. A note of another year's catalogue reads them again.
    ReadAhead lines;
    if (g_Edit_A_Havale != 0 && MDL_Form_Allowed(objectName(), false))
        lines.send(Con_H.database(), linesStatement(true), {qint64(g_Edit_A_Havale)});
    createControls();
    layOut();
    setEnterSteps();
    openNote();
}

void Frm_A_Havale::createControls()
{
    createNumberBox(NumberDigits);
    Z_Date.create(this, 0);
    createPayer();
    Z_Select.create(this, 0)->ReadProperties({{QStringLiteral("z_Filde_Name"), QStringLiteral("K_SetK")},
                                              {QStringLiteral("z_ID_Name"), QStringLiteral("ID_K_SetK")},
                                              {QStringLiteral("z_Name_Name"), QStringLiteral("Name_K_SetK")},
                                              {QStringLiteral("z_Caption"), FrmAHavaleTexts::Account}});
    // The goods name stands on a line of its own in the delete question.
    createLines(Columns, HavaleColumn::Price, HavaleColumn::Quantity, FrmAHavaleTexts::LineButtons, AfterLineCommand::NewLineElseGrid,
                HavaleColumn::Name, FrmAHavaleTexts::LineBreak, FrmAHavaleTexts::LineBreak);
    m_lines->lines().setTotalColumn(HavaleColumn::Total);
    m_lines->grid()->setColumnHidden(HavaleColumn::Key, true);
    // Once a line is written, Cancel of a window opened from the list empties it instead of closing.
    m_lines->lineTaken = [] { g_Havale_FromList = false; };
    connect(m_lines->grid()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showGoodsName(); });
    TxT.create(this, DescriptionBox)->setMaxLength(DescriptionLength);
    lbl = MDL_New_Control<QLabel>(this, QStringLiteral("lbl"), QString());
    createTotal();
    createEntryButtons(ButtonOrder::NewFirst);
    attachLineDialogLater([this] { return m_dialog = new frm_A_NKala(this); });
}

frm_A_NKala* Frm_A_Havale::lineDialog() const
{
    m_lines->dialog();
    return m_dialog;
}

void Frm_A_Havale::layOut()
{
    QGridLayout* head = numberDateHead(FrmAHavaleTexts::Number);
    head->addWidget(new QLabel(FrmAHavaleTexts::Description, this), 2, 0);
    head->addWidget(TxT[DescriptionBox], 2, 1, 1, 3);

    auto* foot = new QGridLayout;
    foot->addWidget(lbl, 0, 0);
    foot->addWidget(new QLabel(FrmAHavaleTexts::Value, this), 0, 1);
    foot->addWidget(TxTJame, 0, 2);
    foot->setColumnStretch(0, 1);

    layOutDocument(head, nullptr, foot, {760, 600});
}

void Frm_A_Havale::setEnterSteps()
{
    m_enter.setSteps(MDL_Document_Header_Steps({.form = this,
                                                .number = TxT[NumberBox],
                                                .date = Z_Date[0],
                                                .payer = m_payer,
                                                .benefactors = &Z_SH,
                                                .account = Z_Select[0],
                                                .afterAccount = m_lines->newButton(),
                                                .withoutBenefactor = nullptr,
                                                .description = TxT[DescriptionBox],
                                                .save = cmdSave}));
}

void Frm_A_Havale::openNote()
{
    Form_Load();
    MDL_Form_Rest_As_Built(this);
    if (!MDL_Form_Guard(this))
        return;
    g_Is_Save = false;
    MDL_Fill_Levels();
    m_kind = g_Havale_Mode;
    m_code = g_Edit_A_Havale;
    setWindowTitle((m_code == 0 ? FrmAHavaleTexts::Insert : FrmAHavaleTexts::Change) + MDL_Anbar_Caption(m_kind));
    if (handedOverGone(m_code))
        m_code = 0;
    if (m_code == 0) {
        cmdNew_Click();
        return;
    }
    MDL_Form_Mode(this);
    showFound();
}

// The header is read by its own key, so a note whose lines are all gone still shows its header.
void Frm_A_Havale::SMA()
{
    bool headerShown = false;
    showCurrent(
        [this] {
            clearGoodsName();
            m_catalogue.clear();
            m_ownCatalogue = true;
        },
        [this, &headerShown](const Recordset& rs) {
            showHeader(rs);
            headerShown = true;
        },
        [this, &headerShown](qint64 code) { return loadLines(code, headerShown); });
}

// The lines of a note whose header was shown, each also as the save names it (ID_FF, then ID_K,
// Num_K, Code_K, Price, or the row's version where the engine has one).
DocumentForm::StoredLines Frm_A_Havale::loadLines(qint64 code, bool headerShown)
{
    QVariantList lines;
    QList<QVariantList> stored;
    if (headerShown) {
        Recordset rs;
        if (!MDL_Open_Recordset(rs, Con_H, linesStatement(m_ownCatalogue), RecordsetMode::Read, {code}))
            return std::nullopt;
        const bool versioned = rs.fieldCount() > StoredColumns;
        lines.reserve(rs.recordCount() * (Columns.size() - 1));
        stored.reserve(rs.recordCount());
        for (; !rs.eof(); rs.moveNext()) {
            QVariant goods = rs.value(5);
            QVariant count = rs.value(3);
            QVariant price = rs.value(4);
            QVariant goodsCode = rs.value(0);
            MDL_Append_Goods_Line_Values(lines, goodsCode.toString(), MDL_Text_Or_Empty(rs.value(1)), MDL_Text_Or_Empty(rs.value(2)),
                                         count.toDouble(), MDL_Whole_Value(price), MDL_Whole_Value(goods));
            QVariantList& named = stored.emplaceBack();
            if (versioned) {
                named.reserve(2);
                named.emplaceBack(rs.value(6));
                named.emplaceBack(rs.value(7));
                continue;
            }
            // What was read is handed over to the line the save names: a copy would be made and freed
            // again for every value of a thousand lines.
            named.reserve(5);
            named.emplaceBack(rs.value(6));
            named.emplaceBack(std::move(goods));
            named.emplaceBack(std::move(count));
            named.emplaceBack(std::move(goodsCode));
            named.emplaceBack(std::move(price));
        }
    }
    showLineValuesFlat(std::move(lines));
    showGoodsName();
    return stored;
}

void Frm_A_Havale::L_Data(qint64 code)
{
    Recordset rs;
    if (MDL_Open_Row(rs, store().table, store().key, code))
        showHeader(rs);
}

void Frm_A_Havale::showHeader(const Recordset& header, HeaderShown shown)
{
    showHeaderRow(header, {"Date_F", "ID_K_SetK", "Matn"}, [this](const Recordset& rs) {
        const QVariant catalogue = rs.value(QStringLiteral("Dore"));
        m_catalogue = MDL_Null_To_Empty(catalogue).toString();
        m_ownCatalogue = catalogue.isNull() || m_catalogue.toUpper() == g_DBName_H.toUpper();
        cmdSave->setVisible(MDL_Check_Level(rs.value(QStringLiteral("Noe_BG")).toInt()));
    }, shown);
}

// The full name is read where the note's goods live: the program's database (on its own
// connection, which the save writes through) for a note of the program's catalogue, else the
// catalogue of the chosen year for a new note or one of that year; a note of another year shows
// the goods' own name from that year's database.
void Frm_A_Havale::showGoodsName()
{
    const int line = m_lines->selectedLine();
    if (line < 0) {
        clearGoodsName();
        return;
    }
    const DocumentLines& lines = m_lines->lines();
    const QString code = lines.cell(line, HavaleColumn::Code);
    const QString catalogue = m_catalogue.isEmpty() ? g_DBName_Hesab : m_catalogue;
    if (!m_namedCode.isNull() && code == m_namedCode && catalogue == m_namedCatalogue)
        return;
    m_namedCode = code.isNull() ? QStringLiteral("") : code;
    m_namedCatalogue = catalogue;
    QVariant name;
    const QString sql = QStringLiteral("SELECT Name_Kol FROM AN_Kala WHERE Code_K = ?");
    if (catalogue.compare(g_DBName_H, Qt::CaseInsensitive) == 0)
        name = MDL_Find_Data(Con_H, sql, {code});
    else if (catalogue.compare(g_DBName_Hesab, Qt::CaseInsensitive) == 0)
        name = MDL_Find_Data(ConH, sql, {code});
    else
        name = MDL_Find_Data(Con_H, QStringLiteral("SELECT Get_NameKala(?, ?)"),
                             {MDL_Cell_Number(lines.cell(line, HavaleColumn::Key)), catalogue});
    lbl->setText(name.toString());
}

void Frm_A_Havale::clearGoodsName()
{
    lbl->clear();
    m_namedCode = QString();
    m_namedCatalogue.clear();
}

void Frm_A_Havale::Jame()
{
    DocumentForm::Jame();
    showGoodsName();
}

void Frm_A_Havale::cmdSEdit_Click()
{
    const int line = m_lines->selectedLine();
    if (line < 0 || m_lines->lines().cell(line, HavaleColumn::Code).isEmpty())
        return;
    DocumentForm::cmdSEdit_Click();
}

void Frm_A_Havale::cmdSDelete_Click()
{
    DocumentForm::cmdSDelete_Click();
    showGoodsName();
}

void Frm_A_Havale::clearOwnFields()
{
    g_Edit_A_Havale = 0;
    clearGoodsName();
    m_catalogue.clear();
}

void Frm_A_Havale::cmdNew_Click()
{
    cmdSave->setVisible(true);
    newDocument();
}

bool Frm_A_Havale::checkInput()
{
    QLineEdit* number = TxT[NumberBox];
    // The account may be left empty; a code typed that names no account shows no name and would
    // be saved pointing nowhere.
    ::Z_Select* account = Z_Select[0];
    return MDL_Check_Required(number, CheckRule::Positive)
           && MDL_Check_At_Most(number, MDL_Box_Number(number), std::numeric_limits<qint32>::max())
           && m_payer->checkRequired()
           && (account->z_ID() == 0 || MDL_Check_Required(account, CheckRule::NotEmpty));
}

QList<QVariantList> Frm_A_Havale::lineValues() const
{
    const DocumentLines& lines = m_lines->lines();
    QList<QVariantList> values;
    values.reserve(lines.lineCount());
    for (int line = 0; line < lines.lineCount(); ++line)
        values.append({lines.number(line, HavaleColumn::Key), lines.count(line, HavaleColumn::Quantity),
                       lines.cell(line, HavaleColumn::Code), lines.amount(line, HavaleColumn::Price)});
    return values;
}

void Frm_A_Havale::writeHeader(Recordset& rs)
{
    rs.setValue(QStringLiteral("Date_F"), Z_Date[0]->Text());
    m_payer->write(rs);
    rs.setValue(QStringLiteral("ID_K_SetK"), Z_Select[0]->z_ID());
    rs.setValue(QStringLiteral("Matn"), MDL_Stored_Letters(TxT[DescriptionBox]->text().trimmed()));
    rs.setValue(QStringLiteral("ID_U"), g_Code_U);
    rs.setValue(QStringLiteral("BGN"), 1);
    rs.setValue(QStringLiteral("ID_SH"), g_ID_SH);
    rs.setValue(QStringLiteral("Noe_BG"), MDL_Access_Level());
    // A note keeps the catalogue of its first save for good.
    if (MDL_Null_To_Empty(rs.value(QStringLiteral("Dore"))).toString().isEmpty())
        rs.setValue(QStringLiteral("Dore"), g_DBName_Hesab);
}

// The lines name their note by number only: a renumbered note takes them along, or they would
// be left for a later note of the old number.
bool Frm_A_Havale::beforeLines(qint64 from, qint64 to)
{
    if (from == 0 || from == to)
        return true;
    return MDL_Command_Recordset(Con_H, QStringLiteral("UPDATE A_FFaktor SET Code_F = ? WHERE Code_F = ?"), true, {to, from});
}

// The lines were just rewritten from the grid in its order, and a line shows only what is stored
// of it (goods, quantity, price) and its goods' name and unit: only the header, which the save may
// have changed (the period, the level), is shown again as the save left it, and a note of a
// thousand lines is not read twice for one save.
void Frm_A_Havale::showSaved(const Recordset& header)
{
    showHeader(header, HeaderShown::Saved);
    Jame();
}

void Frm_A_Havale::documentSaved(qint64 was)
{
    MDL_Service_Log(OperationKind::SaveNew, was, windowTitle());
    g_Edit_A_Havale = qint32(m_code);
    MDL_Service_Send_Transaction_Sms(this, m_code, TxT[DescriptionBox]->text(), TxTJame->Price(), Z_Date[0]->Text(),
                                     m_payer->code(), m_payer->isGeneral() ? GeneralGoodsSms : ParticipatingGoodsSms);
}

bool Frm_A_Havale::mayCancel()
{
    if (m_lines->busy())
        return false;
    if (g_Havale_FromList) {
        cmdExit_Click();
        return false;
    }
    return true;
}

void Frm_A_Havale::showStored()
{
    MDL_Form_Clear(this);
    m_lines->clear();
    clearOwnFields();
    TxTJame->setPrice(0);
}

void Frm_A_Havale::closeEvent(QCloseEvent* event)
{
    g_Havale_FromList = false;
    DocumentForm::closeEvent(event);
}
