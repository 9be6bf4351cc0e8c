/*
 * Defines a new book of printed receipts and creates one sheet row for every serial in it.
 * RecordEditor runs the record's life and this class fills in its steps: checkInput tests the
 * boxes, writeRow puts them into the book's row and writeDetails creates the sheets through
 * MDL_Create_Sheets. The two serial boxes feed the live count, the limits stored with the book and
 * the sheets themselves, so all three must read them alike. The sheets start in the state from
 * which the hand-over window takes them.
 */
#include "cash/frm_k_ghabz.h"

#include "controls/z_date.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/data_helpers.h"
#include "core/msgbox.h"
#include "db/dialect.h"
#include "documents/cash_controls.h"
#include "documents/cash_texts.h"
#include "forms_common/input_helpers.h"
#include "shell/users.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

namespace {
namespace FrmKGhabzTexts {
const QString Caption = QStringLiteral("تعريف قبوض چاپي");
const QString Number = QStringLiteral(":شماره دسته قبض");
const QString Title = QStringLiteral(":عنوان قبض");
const QString Kind = QStringLiteral("نوع قبض");
const QString Date = QStringLiteral(":تاريخ تحويل");
const QString Receiver = QStringLiteral("مشخصات تحويل گيرنده");
}

// Indexes into TxT. The constructor creates TitleBox to DescriptionBox in one loop, so these
// numbers must stay consecutive.
constexpr int NumberBox = 0;
constexpr int TitleBox = 1;
constexpr int FirstBox = 2;
constexpr int LastBox = 3;
constexpr int DescriptionBox = 4;
// Five digits admit numbers up to 99999, while LargestBook is 32767. The length alone does not
// keep a number in range, so the limit is also given to RecordEditor.
constexpr int NumberDigits = 5;
// Nine digits give at most 999999999, which fits the 32-bit integers the serials are cast to in
// MDL_Create_Sheets.
constexpr int SerialDigits = 9;
constexpr int TextLength = 50;
constexpr qint32 AtInstitution = 1;
// Book numbers are small integers, as the columns that name a book.
constexpr qint64 LargestBook = std::numeric_limits<qint16>::max();

// No window opens a saved book: the editor always starts a new one.
qint32 g_No_Book = 0;

}

// Inserts the sheets of a book in one statement, both ends included: 101 to 105 gives five rows,
// each in state AtInstitution. The caller must pass a first serial no greater than the last;
// checkInput sees to that for the window.
bool MDL_Create_Sheets(qint32 book, qint64 first, qint64 last)
{
    // The first form counts up by recursion, adding one while the serial is below the last; the
    // second takes the serials from generate_series. Both name their parameters in the same order,
    // first, last, book and state, so one list serves either. A change to the order in one form
    // must be made in the other and in the list.
    const QString sql = Con_H.dialect().choose(
        QStringLiteral("WITH RECURSIVE S(SN) AS (SELECT CAST(? AS INTEGER) UNION ALL SELECT SN + 1 FROM S WHERE SN < ?) "
                       "INSERT INTO K_Ghabz (ID_K_D_Ghabz, SN, BGN) SELECT ?, SN, ? FROM S"),
        QStringLiteral("INSERT INTO K_Ghabz (ID_K_D_Ghabz, SN, BGN) SELECT P.B, S, P.T FROM (SELECT CAST(? AS INTEGER) AS F, "
                       "CAST(? AS INTEGER) AS L, CAST(? AS SMALLINT) AS B, CAST(? AS SMALLINT) AS T) P "
                       "CROSS JOIN generate_series(P.F, P.L) S"));
    return MDL_Command_Recordset(Con_H, sql, true, {first, last, book, AtInstitution});
}

frm_K_Ghabz::frm_K_Ghabz(QWidget* parent)
    : RecordEditor({"K_D_Ghabz", "ID_K_D_Ghabz", LargestBook, FrmKGhabzTexts::Caption}, &g_No_Book, parent)
{
    setObjectName(QStringLiteral("frm_K_Ghabz"));
    // Has to come first: the number box and the four buttons are used below without being created
    // here. The loop that follows therefore starts at the title box.
    createCommonControls();
    TxT[NumberBox]->setMaxLength(NumberDigits);
    for (int box = TitleBox; box <= DescriptionBox; ++box) {
        QLineEdit* edit = TxT.create(this, box);
        const bool serial = box == FirstBox || box == LastBox;
        edit->setMaxLength(serial ? SerialDigits : TextLength);
        if (serial)
            MDL_Digits_Only(edit);
    }
    Z_Select.create(this, 0)->ReadProperties({{QStringLiteral("z_Filde_Name"), QStringLiteral("K_NG")},
                                              {QStringLiteral("z_ID_Name"), QStringLiteral("ID_K_NG")},
                                              {QStringLiteral("z_Name_Name"), QStringLiteral("Name_K_NG")},
                                              {QStringLiteral("z_Caption"), FrmKGhabzTexts::Kind}});
    MDL_Bind_Cashier(Z_SH.create(this, 0));
    Z_Date.create(this, 0);
    lblHrf = MDL_New_Control<QLabel>(this, QStringLiteral("lblHrf"), QString());
    // Connected only after lblHrf exists, because countSheets writes to it. All the text boxes are
    // connected, though only the two serials change the count.
    for (QLineEdit* box : TxT.elements())
        connect(box, &QLineEdit::textChanged, this, &frm_K_Ghabz::countSheets);

    auto* fields = new QGridLayout;
    const QList<std::pair<QString, QWidget*>> rows = {
        {FrmKGhabzTexts::Number, TxT[NumberBox]},     {FrmKGhabzTexts::Title, TxT[TitleBox]},       {QString(), Z_Select[0]},
        {CashTexts::FirstSerial, TxT[FirstBox]}, {CashTexts::LastSerial, TxT[LastBox]}};
    for (int row = 0; row < rows.size(); ++row) {
        const auto& [label, field] = rows.at(row);
        // A field without a label brings its own caption, as the kind selector does through
        // z_Caption, and takes the full width.
        if (label.isEmpty()) {
            fields->addWidget(field, row, 0, 1, 3);
            continue;
        }
        fields->addWidget(new QLabel(label, this), row, 0);
        fields->addWidget(field, row, 1);
    }
    // Row 4 is the last serial's place in the list above, so the count stands beside it. A row
    // added before it means changing this number too.
    fields->addWidget(lblHrf, 4, 2);
    fields->setColumnStretch(1, 1);
    auto* receiver = new QGroupBox(FrmKGhabzTexts::Receiver, this);
    auto* receiverRows = new QGridLayout(receiver);
    receiverRows->addWidget(Z_SH[0], 0, 0, 1, 2);
    receiverRows->addWidget(new QLabel(FrmKGhabzTexts::Date, receiver), 1, 0);
    receiverRows->addWidget(Z_Date[0], 1, 1, Qt::AlignLeading);
    auto* description = new QHBoxLayout;
    description->addWidget(new QLabel(CashTexts::Description, this));
    description->addWidget(TxT[DescriptionBox], 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdSave, cmdNew, cmdCancel, cmdExit})
        buttons->addWidget(button);
    auto* page = new QVBoxLayout(this);
    page->addLayout(fields);
    page->addWidget(receiver);
    page->addLayout(description);
    page->addLayout(buttons);
    resize(480, 420);

    const auto filled = [](QLineEdit* box) { return [box] { return !box->text().isEmpty(); }; };
    // Enter does not pass an empty number, title or serial box. The selectors and the date have no
    // such condition; checkInput catches a missing receiver or kind.
    setEnterChain({{TxT[NumberBox], [this] { return TxT[TitleBox]; }, filled(TxT[NumberBox])},
                   {TxT[TitleBox], [this] { return Z_Select[0]; }, filled(TxT[TitleBox])},
                   {Z_Select[0], [this] { return TxT[FirstBox]; }},
                   {TxT[FirstBox], [this] { return TxT[LastBox]; }, filled(TxT[FirstBox])},
                   {TxT[LastBox], [this] { return Z_SH[0]; }, filled(TxT[LastBox])},
                   {Z_SH[0], [this] { return Z_Date[0]; }},
                   {Z_Date[0], [this] { return TxT[DescriptionBox]; }},
                   {TxT[DescriptionBox], [this] { return cmdSave; }}});

    if (!MDL_Form_Guard(this))
        return;
    // The editor keeps the number of the book it saved there; the next window starts anew.
    g_No_Book = 0;
    openRecord();
}

void frm_K_Ghabz::countSheets()
{
    // Both ends count, hence the added one: 1001 to 1050 shows 50. Serials in the wrong order show
    // zero or less, for instance -48 for 1050 to 1001; the label only displays this and checkInput
    // refuses it.
    if (TxT[FirstBox] && TxT[LastBox])
        lblHrf->setText(QString::number(MDL_Box_Number(TxT[LastBox]) - MDL_Box_Number(TxT[FirstBox]) + 1));
}

bool frm_K_Ghabz::checkInput()
{
    if (!MDL_Check_Required(TxT[NumberBox], CheckRule::Positive) || !MDL_Check_Required(TxT[TitleBox], CheckRule::NotEmpty)
        || !MDL_Check_Required(TxT[FirstBox], CheckRule::Positive) || !MDL_Check_Required(TxT[LastBox], CheckRule::Positive)
        || !MDL_Check_Required(Z_SH[0], CheckRule::NotEmpty) || !MDL_Check_Required(Z_Select[0], CheckRule::NotEmpty))
        return false;
    const qint64 sheets = MDL_Box_Number(TxT[LastBox]) - MDL_Box_Number(TxT[FirstBox]) + 1;
    // A book needs at least two sheets, so 1001 to 1001, which counts as 1, is refused along with
    // reversed serials. The upper bound limits how many rows one save can insert, and a range of
    // exactly MaxSheets is still accepted.
    if (sheets > 1 && sheets <= MaxSheets)
        return true;
    MDL_Msgbox(CashTexts::WrongSerial, MsgKind::Notice);
    TxT[LastBox]->setFocus(Qt::OtherFocusReason);
    return false;
}

void frm_K_Ghabz::readRow(const Recordset& rs)
{
    const auto text = [&rs](const char* column) { return MDL_Null_To_Empty(rs.value(QLatin1String(column))).toString(); };
    const qint32 book = rs.value(QStringLiteral("ID_K_D_Ghabz")).toInt();
    TxT[NumberBox]->setText(text("ID_K_D_Ghabz"));
    TxT[TitleBox]->setText(text("Name_K_D_Ghabz"));
    Z_Select[0]->setZ_ID(rs.value(QStringLiteral("ID_K_NG")).toInt());
    Z_SH[0]->setZ_ID(rs.value(QStringLiteral("Code_SN")).toDouble());
    Z_Date[0]->setText(text("Date_G"));
    TxT[DescriptionBox]->setText(text("Matn"));
    // The range is read from the sheets that exist, not from the MN and MX stored with the book.
    // The function's name cannot be a bound parameter, so it is joined into the text from this
    // fixed pair, while the book number is bound.
    for (const auto& [box, aggregate] : {std::pair{FirstBox, "MIN"}, std::pair{LastBox, "MAX"}}) {
        const QVariant serial = MDL_Find_Data(Con_H,
                                              QStringLiteral("SELECT ") + QLatin1String(aggregate)
                                                  + QStringLiteral("(SN) FROM K_Ghabz WHERE ID_K_D_Ghabz = ?"),
                                              {book});
        // A book without sheets has no smallest or largest serial, and its boxes are left empty.
        TxT[box]->setText(serial.isValid() ? serial.toString() : QString());
    }
}

void frm_K_Ghabz::writeRow(Recordset& rs)
{
    rs.setValue(QStringLiteral("ID_K_D_Ghabz"), MDL_Box_Number(TxT[NumberBox]));
    rs.setValue(QStringLiteral("Name_K_D_Ghabz"), MDL_Box_Text(TxT[TitleBox]));
    rs.setValue(QStringLiteral("ID_K_NG"), Z_Select[0]->z_ID());
    rs.setValue(QStringLiteral("Code_SN"), qint64(Z_SH[0]->z_ID()));
    rs.setValue(QStringLiteral("Date_G"), Z_Date[0]->Text());
    rs.setValue(QStringLiteral("Matn"), MDL_Box_Text(TxT[DescriptionBox]));
    // MN and MX must match the sheets writeDetails creates from the same boxes, because the
    // hand-over window proposes its range from these two columns.
    rs.setValue(QStringLiteral("MN"), MDL_Box_Number(TxT[FirstBox]));
    rs.setValue(QStringLiteral("MX"), MDL_Box_Number(TxT[LastBox]));
}

// A saved book keeps the sheets it was made with: they may have left the institution since.
bool frm_K_Ghabz::writeDetails(qint32 code)
{
    // Code 0 stands for a new book. Any other code gives false before the sheets are touched. The
    // book number is taken from its box, the same value writeRow stored, since the code of a new
    // book does not carry it.
    return code == 0
           && MDL_Create_Sheets(qint32(MDL_Box_Number(TxT[NumberBox])), MDL_Box_Number(TxT[FirstBox]),
                                MDL_Box_Number(TxT[LastBox]));
}
