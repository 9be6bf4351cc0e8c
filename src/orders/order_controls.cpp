/*
 * Binds the record boxes for benefactors and sacrifice orders, runs the tick-and-count rows for
 * animal parts, and converts texts and weights between boxes and columns. In PartCounts one index,
 * 0 to 3, picks the caption, the tick box, the count box and the column name, so these lists must
 * keep the same order. Stored counts enter through load(), user ticks pass through ticked(), and
 * write() takes its numbers from count(). Displayed weights go through the same rounding as typed
 * ones.
 */
#include "orders/order_controls.h"

#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/data_helpers.h"
#include "core/party_names.h"
#include "core/recordset.h"
#include "documents/choose_sharh.h"
#include "forms_common/input_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <cmath>

namespace {
namespace OrderControlsTexts {
const QStringList PartNames = {QStringLiteral("جگر"), QStringLiteral("كله و پاچه"), QStringLiteral("ران"),
                               QStringLiteral("شقه")};
}
constexpr qint32 OrderGeneralList = 40;
constexpr qint32 OrderParticipatingList = 42;
constexpr qint32 SacrificeList = 80;
}

// Table, key column, name expression and list number change together with the flag, because a key
// is only valid in its own table.
void MDL_Bind_Benefactor(Z_SH* box, bool general)
{
    box->ReadProperties({{QStringLiteral("z_Filde_Name"), general ? QStringLiteral("K_Velmar") : QStringLiteral("K_Velmar_M")},
                         {QStringLiteral("z_ID_Name"), general ? QStringLiteral("Code_K") : QStringLiteral("Code_KM")},
                         {QStringLiteral("z_Name_Name"), general ? MDL_General_Name({}) : MDL_Participating_Name({})},
                         {QStringLiteral("z_Caption"), QString()},
                         {QStringLiteral("z_Noe"), general ? OrderGeneralList : OrderParticipatingList}});
}

void MDL_Bind_Sacrifice_Order(Z_SH* box, const QString& caption)
{
    // The name is an SQL expression, so the inner single quotes belong to it; the order number in
    // it is cut to nine characters.
    box->ReadProperties({{QStringLiteral("z_Filde_Name"), QStringLiteral("BB_Sefartvk")},
                         {QStringLiteral("z_ID_Name"), QStringLiteral("Code_BB")},
                         {QStringLiteral("z_Name_Name"),
                          QStringLiteral("'سفارش شماره ' || substr(CAST(Code_BB AS VARCHAR(12)), 1, 9) || Matn_BB")},
                         {QStringLiteral("z_Caption"), caption},
                         {QStringLiteral("z_Noe"), SacrificeList}});
}

void MDL_Offer_Description(QWidget* form, QLineEdit* box)
{
    box->setText(MDL_Choose_Sharh(form));
    // setText leaves the cursor at the end of the text, and the key then moves it by one.
    // sendEvent handles the event before returning, so a local object is enough.
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(box, &left);
}

// The two arrays are kept by reference and must outlive this object, which the form owns as its
// child.
PartCounts::PartCounts(QWidget* form, ControlArray<QCheckBox>& ticks, ControlArray<QLineEdit>& counts)
    : QObject(form)
    , m_form(form)
    , m_ticks(ticks)
    , m_counts(counts)
{
    for (int part = 0; part < Parts; ++part) {
        QCheckBox* tick = ticks.create(form, part, OrderControlsTexts::PartNames[part]);
        QLineEdit* count = counts.create(form, part);
        count->setMaxLength(1);
        MDL_Digits_Only(count);
        count->setMaximumWidth(32);
        count->hide();
        count->setEnabled(false);
        connect(tick, &QCheckBox::toggled, this, [this, part] { ticked(part); });
    }
}

QWidget* PartCounts::frame(const QString& caption)
{
    auto* frame = new QGroupBox(caption, m_form);
    auto* grid = new QGridLayout(frame);
    for (int part = 0; part < Parts; ++part) {
        // Two parts share a row, each taking a tick column and a count column: part 3 lands in row
        // 1, columns 2 and 3.
        grid->addWidget(m_ticks[part], part / 2, (part % 2) * 2);
        grid->addWidget(m_counts[part], part / 2, (part % 2) * 2 + 1);
    }
    return frame;
}

void PartCounts::ticked(int part)
{
    const bool on = m_ticks[part]->isChecked();
    // A digit left from an earlier tick is kept; only an empty or zero count becomes 1.
    if (on && MDL_Val(m_counts[part]->text()) == 0)
        m_counts[part]->setText(QStringLiteral("1"));
    m_counts[part]->setVisible(on);
    m_counts[part]->setEnabled(on);
}

void PartCounts::load(const Recordset& rs, const QStringList& columns)
{
    for (int part = 0; part < Parts; ++part)
        m_ticks[part]->setChecked(rs.value(columns[part]).toInt() > 0);
    // Runs after the ticks, since setting a tick may make ticked() fill in 1; the stored count,
    // say 3, then replaces it.
    for (int part = 0; part < Parts; ++part)
        m_counts[part]->setText(MDL_Null_To_Empty(rs.value(columns[part])).toString());
}

qint32 PartCounts::count(int part) const
{
    // The tick decides, because a hidden box may still hold an old digit.
    return m_ticks[part]->isChecked() ? qint32(MDL_Val(m_counts[part]->text())) : 0;
}

void PartCounts::write(Recordset& rs, const QStringList& columns) const
{
    // Unticked parts are written as 0, which replaces a count stored earlier.
    for (int part = 0; part < Parts; ++part)
        rs.setValue(columns[part], count(part));
}

QStringList MDL_Ordered_Parts()
{
    return {QStringLiteral("IS_Jigar"), QStringLiteral("IS_Kale"), QStringLiteral("IS_Ran"), QStringLiteral("IS_Shaghe")};
}

QStringList MDL_Delivered_Parts()
{
    return {QStringLiteral("T_IS_Jigar"), QStringLiteral("T_IS_Kale"), QStringLiteral("T_IS_Ran"),
            QStringLiteral("T_IS_Shaghe")};
}

QString MDL_Weight_Text(const QVariant& stored)
{
    // Without this test a missing weight would show as 0.
    if (stored.isNull() || !stored.isValid())
        return {};
    // Four fixed decimals guarantee a point that stops the trimming: 12.5 goes from 12.5000 to
    // 12.5, and 100 from 100.0000 to 100. and then 100.
    QString text = QString::number(MDL_Weight_Value(stored.toString()), 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

double MDL_Weight_Value(const QString& typed)
{
    // 1.23456 becomes 12345.6, rounds to 12346 and gives 1.2346.
    return std::round(MDL_Val(typed) * 10000.0) / 10000.0;
}

QString MDL_Column_Text(const QString& text)
{
    // Qt tells a null QString from an empty one, though both compare equal; the literal is empty
    // but not null.
    return text.isNull() ? QStringLiteral("") : text;
}
