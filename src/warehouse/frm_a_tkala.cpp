/*
 * Builds the window that edits one goods item and moves its data between the boxes and the table
 * A_Kala. L_Data reads the item twice, once as the plain row kept in m_read and once from AN_Kala
 * for the boxes. The overrides give the base editor what it needs for a save: checkInput tests the
 * boxes, and writeRow updates against m_read or inserts when there is no key yet. m_handOver holds
 * the group and the key throughout, and MDL_Goods_Hand_Over prepares it for a caller that knows
 * only the goods key.
 */
#include "warehouse/frm_a_tkala.h"

#include "controls/z_price.h"
#include "controls/z_select.h"
#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/msgbox.h"
#include "core/recordset.h"
#include "forms_common/input_helpers.h"
#include "forms_common/standard_controls.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
namespace FrmATkalaTexts {
const QString Code = QStringLiteral(":كد كالا");
const QString Serial = QStringLiteral(":سريال");
const QString Name = QStringLiteral(":نام كالا");
const QString Unit = QStringLiteral("واحد كالا");
const QString PerPack = QStringLiteral(":تعداد در بسته");
const QString PackUnit = QStringLiteral("واحد بسته");
const QString Reorder = QStringLiteral(":حد سفارش");
const QString Weight = QStringLiteral(":وزن هر واحد كالا");
const QString Price = QStringLiteral(":قيمت ");
const QString Description = QStringLiteral(":توضيحات");
const QString Gone = QStringLiteral("اين كالا حذف شده است");
}

// Indexes into TxT. The table of lengths in createControls follows this same order, so a new box
// needs a name here, a length there and a larger BoxCount. The order on the window is layOut's
// own: the weight, index 6, stands above the description, index 5.
enum Box { CodeBox = 0, SerialBox = 1, NameBox = 2, PerPackBox = 3, ReorderBox = 4, DescriptionBox = 5, WeightBox = 6 };
constexpr int BoxCount = 7;
constexpr int SerialLength = 15;
constexpr int TextLength = 50;
constexpr int NumberLength = 12;
constexpr int Prices = 3;
}

// The outer join keeps a goods item whose group row is missing: the caption is then empty, while
// the group's code and key still come from A_Kala. When the statement fails or finds no row, only
// goodsKey is set. The level stays 0 here and is left to the caller.
GoodsHandOver MDL_Goods_Hand_Over(qint64 goodsKey)
{
    GoodsHandOver handOver;
    handOver.goodsKey = goodsKey;
    Recordset rs;
    if (MDL_Open_Recordset(rs, ConH,
                           QStringLiteral("SELECT K.Code_G, G.Name_G, K.ID_G FROM A_Kala K LEFT OUTER JOIN A_Groh G ON G.ID_G = K.ID_G "
                                          "WHERE K.ID_K = ?"),
                           RecordsetMode::Read, {goodsKey})
        && !rs.eof()) {
        handOver.parent = rs.value(0).toString();
        handOver.caption = rs.value(1).toString();
        handOver.groupKey = rs.value(2).toLongLong();
    }
    return handOver;
}

frm_A_Tkala::frm_A_Tkala(const GoodsHandOver& handOver, QWidget* parent)
    : CatalogueChildEditor(parent, QStringLiteral("frm_A_Tkala"), OwnCodeLength)
    , m_handOver(handOver)
{
    // These steps depend on their order: layOut and setEnterSteps take pointers out of the control
    // arrays that createControls fills, and L_Data writes into the same boxes.
    createControls();
    layOut();
    setEnterSteps();
    Form_Load(0);
    L_Data();
}

void frm_A_Tkala::createControls()
{
    createCodeBoxes();
    // The loop starts at 1 because TxT[0] comes from createCodeBoxes. Entry 0 keeps the table in
    // step with Box, so that the weight, box 6, gets lengths[6], which is 12.
    const int lengths[BoxCount] = {OwnCodeLength, SerialLength, TextLength, NumberLength, NumberLength, TextLength, NumberLength};
    for (int box = SerialBox; box < BoxCount; ++box)
        TxT.create(this, box)->setMaxLength(lengths[box]);
    MDL_Digits_Only(TxT[PerPackBox], true);
    MDL_Digits_Only(TxT[ReorderBox]);
    MDL_Digits_Only(TxT[WeightBox], true);
    // Both selectors offer the same unit table and differ only in their caption. Index 0 is stored
    // as ID_VH and index 1 as ID_VH_J.
    for (int unit = 0; unit < 2; ++unit) {
        Z_Select.create(this, unit)->ReadProperties({{QStringLiteral("z_Filde_Name"), QStringLiteral("A_T_Vahed")},
                                                     {QStringLiteral("z_ID_Name"), QStringLiteral("ID_VH")},
                                                     {QStringLiteral("z_Name_Name"), QStringLiteral("Name_VH")},
                                                     {QStringLiteral("z_Caption"), unit == 0 ? FrmATkalaTexts::Unit : FrmATkalaTexts::PackUnit}});
    }
    // Money boxes are made disabled, for windows that switch between viewing and editing, and
    // wanting an amount; a price here may be 0.
    for (int price = 0; price < Prices; ++price) {
        ::Z_Price* box = Z_Price.create(this, price);
        box->setEnabled(true);
        box->setIS_Empty(false);
    }
    cmdSave = createSaveButton();
    createExitButton();
}

void frm_A_Tkala::layOut()
{
    auto* fields = new QGridLayout;
    int row = 0;
    // Puts a field on the next grid row. The box spans columns 1 and 2 unless `beside` takes
    // column 2, as TxTHM does next to the own code. `row` is shared by reference, so the order of
    // the calls is the order on the window. An empty caption leaves column 0 blank, for the
    // selectors, which have a caption of their own.
    const auto addRow = [&](const QString& caption, QWidget* box, QWidget* beside = nullptr) {
        if (!caption.isEmpty())
            fields->addWidget(new QLabel(caption, this), row, 0);
        fields->addWidget(box, row, 1, 1, beside ? 1 : 2);
        if (beside)
            fields->addWidget(beside, row, 2);
        ++row;
    };
    addRow(FrmATkalaTexts::Code, TxT[CodeBox], TxTHM);
    addRow(FrmATkalaTexts::Serial, TxT[SerialBox]);
    addRow(FrmATkalaTexts::Name, TxT[NameBox]);
    addRow({}, Z_Select[0]);
    addRow(FrmATkalaTexts::PerPack, TxT[PerPackBox]);
    addRow({}, Z_Select[1]);
    addRow(FrmATkalaTexts::Reorder, TxT[ReorderBox]);
    addRow(FrmATkalaTexts::Weight, TxT[WeightBox]);
    for (int price = 0; price < Prices; ++price)
        addRow(FrmATkalaTexts::Price + QString::number(price + 1), Z_Price[price]);
    addRow(FrmATkalaTexts::Description, TxT[DescriptionBox]);
    placeFields(fields, 520, 420);
}

void frm_A_Tkala::setEnterSteps()
{
    // Makes the condition for one box. The inner lambda reads the text each time it is called, so
    // it judges what the box holds then and not what it held at construction. The reorder level
    // and the weight have this condition too, although checkInput does not ask for them.
    const auto filled = [this](int box) { return [this, box] { return !TxT[box]->text().isEmpty(); }; };
    // The price boxes have no entry as a source here: Enter reaches price 1 from the weight, and
    // from there the Accepted connections below carry it on.
    m_enter.setSteps({
        {TxT[CodeBox], [this] { return TxT[SerialBox]; }, filled(CodeBox)},
        {TxT[SerialBox], [this] { return TxT[NameBox]; }},
        {TxT[NameBox], [this] { return Z_Select[0]; }, filled(NameBox)},
        {Z_Select[0], [this] { return TxT[PerPackBox]; }},
        {TxT[PerPackBox], [this] { return Z_Select[1]; }, filled(PerPackBox)},
        {Z_Select[1], [this] { return TxT[ReorderBox]; }},
        {TxT[ReorderBox], [this] { return TxT[WeightBox]; }, filled(ReorderBox)},
        {TxT[WeightBox], [this] { return Z_Price[0]; }, filled(WeightBox)},
        {TxT[DescriptionBox], [this] { return cmdSave; }},
    });
    // A money box lets Enter go on to the window after raising Accepted: moved at once, the
    // focus would take that Enter into the next box's own step.
    QWidget* const afterPrice[Prices] = {Z_Price[1], Z_Price[2], TxT[DescriptionBox]};
    // Price 1 leads to price 2, price 2 to price 3, and price 3 to the description, where the
    // steps above take over again and lead to cmdSave.
    for (int price = 0; price < Prices; ++price) {
        QWidget* next = afterPrice[price];
        // The leading :: names the class, which the member array of the same name hides inside
        // this window. `next` is captured by value because it ends with each turn of the loop.
        connect(Z_Price[price], &::Z_Price::Accepted, this, [next] { next->setFocus(Qt::TabFocusReason); }, Qt::QueuedConnection);
    }
}

// A goods item deleted meanwhile opens as a new one in its group, with the message.
void frm_A_Tkala::L_Data(bool tellGone)
{
    openOn(m_handOver.caption, m_handOver.parent, m_handOver.goodsKey);
    // Dropped before the early return, so that neither a new item nor a failed load leaves an
    // earlier row in m_read.
    m_read.forget();
    if (m_handOver.goodsKey <= 0)
        return;
    // The stored row is read before it is shown: a change in between is refused by the save,
    // never written over.
    Recordset stored;
    Recordset rs;
    if (!MDL_Open_Recordset(stored, Con_H, QStringLiteral("SELECT * FROM A_Kala WHERE ID_K = ?"), RecordsetMode::Read,
                            {m_handOver.goodsKey})
        || !MDL_Open_Recordset(rs, Con_H, QStringLiteral("SELECT * FROM AN_Kala WHERE ID_K = ?"), RecordsetMode::Read,
                               {m_handOver.goodsKey})) {
        // Nothing read, nothing to write over: the window enters a new item.
        openOn(m_handOver.caption, m_handOver.parent, 0);
        return;
    }
    // Each reading is tested by itself, because the row can disappear between the two statements.
    if (rs.eof() || stored.eof()) {
        // showStored passes false, so showing the stored item again stays silent where the first
        // opening gives the message.
        if (tellGone)
            MDL_Msgbox(FrmATkalaTexts::Gone, MsgKind::Warning);
        // The boxes are emptied before openOn, so that nothing openOn sets is wiped again.
        MDL_Form_Clear(this);
        openOn(m_handOver.caption, m_handOver.parent, 0);
        return;
    }
    // Reached only when both readings found the row, so m_read never holds a row whose values were
    // not also put into the boxes.
    m_read.takeRow(stored);
    const auto text = [&rs](const char* column) { return MDL_Null_To_Empty(rs.value(QLatin1String(column))).toString(); };
    // NULL and 0 both show as an empty box. Fifteen significant digits print a stored 12.5 as 12.5
    // and 0.1 as 0.1, without the tail of the binary fraction.
    const auto number = [&rs](const char* column) {
        const double value = rs.value(QLatin1String(column)).toDouble();
        return value == 0 ? QString() : QString::number(value, 'g', 15);
    };
    TxT[CodeBox]->setText(text("Code_KT"));
    TxTHM->setText(text("Code_G"));
    TxT[SerialBox]->setText(text("SN"));
    TxT[NameBox]->setText(text("Name_K"));
    TxT[DescriptionBox]->setText(text("Matn_K"));
    Z_Select[0]->setZ_ID(rs.value(QStringLiteral("ID_VH")).toInt());
    Z_Select[1]->setZ_ID(rs.value(QStringLiteral("ID_VH_J")).toInt());
    TxT[PerPackBox]->setText(number("Num_J"));
    TxT[WeightBox]->setText(number("Vazn"));
    TxT[ReorderBox]->setText(number("Had"));
    for (int price = 0; price < Prices; ++price)
        Z_Price[price]->setPrice(rs.value(QStringLiteral("Price_%1").arg(price + 1)).toLongLong());
}

// Looks at the own codes only, which works because writeRow stores Code_KT and Code_G apart from
// the joined Code_K. In a group without goods MAX gives NULL, which becomes an empty string.
QString frm_A_Tkala::largestSibling() const
{
    return MDL_Find_Data(Con_H, QStringLiteral("SELECT MAX(Code_KT) FROM A_Kala WHERE Code_G = ?"), {prefix()}).toString();
}

// The checks end at the first one that fails, so later boxes are not looked at. Serial, reorder
// level, weight, prices and description are not tested and may stay blank.
bool frm_A_Tkala::checkInput()
{
    return MDL_Check_Required(TxT[CodeBox], CheckRule::Positive) && MDL_Check_Required(TxT[NameBox], CheckRule::NotEmpty)
           && MDL_Check_Required(TxT[PerPackBox], CheckRule::Positive) && MDL_Check_Required(Z_Select[0], CheckRule::NotEmpty)
           && MDL_Check_Required(Z_Select[1], CheckRule::NotEmpty);
}

WriteResult frm_A_Tkala::writeRow(qint64 key)
{
    const QString own = ownCode();
    const auto text = [this](int box) { return MDL_Stored_Letters(TxT[box]->text().trimmed()); };
    // Sixteen values in the column order of both statements below; a new column has to go to the
    // same place in all three. With the prefix 0105 and the own code 007, Code_K becomes 0105007,
    // Code_KT 007 and Code_G 0105.
    const QVariantList values{prefix() + own,
                              own,
                              text(SerialBox),
                              text(NameBox),
                              text(DescriptionBox),
                              Z_Select[0]->z_ID(),
                              m_handOver.groupKey,
                              0,
                              prefix(),
                              MDL_Val(TxT[PerPackBox]->text()),
                              Z_Select[1]->z_ID(),
                              MDL_Box_Number(TxT[ReorderBox]),
                              Z_Price[0]->Price(),
                              Z_Price[1]->Price(),
                              Z_Price[2]->Price(),
                              MDL_Val(TxT[WeightBox]->text())};
    // The UPDATE takes the same sixteen values and then the key for its WHERE, so the key must be
    // appended last.
    if (key > 0) {
        QVariantList params = values;
        params << key;
        return MDL_Write_As_Read(Con_H,
                                 QStringLiteral("UPDATE A_Kala SET Code_K = ?, Code_KT = ?, SN = ?, Name_K = ?, Matn_K = ?, "
                                                "ID_VH = ?, ID_G = ?, BGN = ?, Code_G = ?, Num_J = ?, ID_VH_J = ?, Had = ?, "
                                                "Price_1 = ?, Price_2 = ?, Price_3 = ?, Vazn = ? WHERE ID_K = ?"),
                                 params, m_read);
    }
    // A new row has no earlier reading to be compared with, so the insert ends only as Written or
    // Failed.
    return MDL_Command_Recordset(Con_H,
                                 QStringLiteral("INSERT INTO A_Kala (Code_K, Code_KT, SN, Name_K, Matn_K, ID_VH, ID_G, BGN, Code_G, "
                                                "Num_J, ID_VH_J, Had, Price_1, Price_2, Price_3, Vazn) "
                                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                 true, values)
               ? WriteResult::Written
               : WriteResult::Failed;
}
