/*
 * Keeps two record boxes behind two radio options and treats the pair as one payer. The checked
 * state of the general option decides which side counts: reading the code, writing the row and the
 * required check all follow it, so a value left in the hidden box is ignored. What write() stores,
 * load() can turn back into the same choice.
 */
#include "documents/payer_choice.h"

#include "controls/z_sh.h"
#include "core/party_names.h"
#include "core/recordset.h"
#include "forms_common/input_helpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

namespace {
namespace PayerChoiceTexts {
const QString General = QStringLiteral("ولمارين عمومي:");
const QString Participating = QStringLiteral("ولمارين مشاركتي:");
}
constexpr qint32 GeneralList = 40;
constexpr qint32 ParticipatingList = 42;

void bind(::Z_SH* box, const char* table, const char* key, const QString& name, qint32 list)
{
    box->ReadProperties({{QStringLiteral("z_Filde_Name"), QLatin1String(table)},
                         {QStringLiteral("z_ID_Name"), QLatin1String(key)},
                         {QStringLiteral("z_Name_Name"), name},
                         {QStringLiteral("z_Caption"), QString()},
                         {QStringLiteral("z_Noe"), list}});
}
}

QList<EnterStep> PayerChoice::optionSteps() const
{
    const auto shownBox = [this](bool general) {
        // Evaluated when the step is followed, not when the list is built, so a later switch of
        // option counts.
        return [this, general]() -> QWidget* { return box(general)->isHidden() ? nullptr : box(general); };
    };
    return {{m_generalOption, shownBox(true)}, {m_participatingOption, shownBox(false)}};
}

QList<EnterStep> PayerChoice::steps(QWidget* next) const
{
    return optionSteps() + QList<EnterStep>{{m_general, [next] { return next; }}, {m_participating, [next] { return next; }}};
}

PayerChoice::PayerChoice(QWidget* form, ControlArray<QRadioButton>& options, ControlArray<::Z_SH>& boxes, int general,
                         int participating)
    : QObject(form)
{
    m_frame = new QGroupBox(form);
    m_generalOption = options.create(m_frame, 0, PayerChoiceTexts::General);
    m_participatingOption = options.create(m_frame, 1, PayerChoiceTexts::Participating);
    m_general = boxes.create(m_frame, general);
    m_participating = boxes.create(m_frame, participating);
    bind(m_general, "K_Velmar", "Code_K", MDL_General_Name({}), GeneralList);
    bind(m_participating, "K_Velmar_M", "Code_KM", MDL_Participating_Name({}), ParticipatingList);
    auto* grid = new QGridLayout(m_frame);
    grid->addWidget(m_generalOption, 0, 0);
    grid->addWidget(m_general, 0, 1);
    grid->addWidget(m_participatingOption, 1, 0);
    grid->addWidget(m_participating, 1, 1);
    grid->setColumnStretch(1, 1);
    // One connection serves both options: they exclude each other within the frame, so checking
    // the participating one unchecks this one and fires toggled here too.
    connect(m_generalOption, &QRadioButton::toggled, this, [this] { choose(m_generalOption->isChecked()); });
    choose(true);
}

// Checking an option can re-enter here through toggled; the inner call finds it already checked,
// emits nothing more and ends.
void PayerChoice::choose(bool general)
{
    (general ? m_generalOption : m_participatingOption)->setChecked(true);
    m_general->setVisible(general);
    m_participating->setVisible(!general);
}

bool PayerChoice::isGeneral() const
{
    return m_generalOption->isChecked();
}

::Z_SH* PayerChoice::shownBox() const
{
    return box(isGeneral());
}

qint64 PayerChoice::code() const
{
    return qint64(shownBox()->z_ID());
}

void PayerChoice::load(const QVariant& generalCode, const QVariant& participatingCode)
{
    // NULL counts as 0: Code_K NULL with Code_KM 7 puts 7 in the participating box, while Code_K
    // -1 passes both branches and changes nothing.
    const qint64 general = generalCode.isNull() ? 0 : generalCode.toLongLong();
    if (general > 0) {
        m_general->setZ_ID(double(general));
        choose(true);
    } else if (general == 0) {
        m_participating->setZ_ID(participatingCode.toDouble());
        choose(false);
    }
}

bool PayerChoice::holds(const QVariant& generalCode, const QVariant& participatingCode) const
{
    const qint64 general = generalCode.isNull() ? 0 : generalCode.toLongLong();
    if (general > 0)
        return isGeneral() && m_general->showsNameOf(general);
    // A negative general code matches neither side, so the answer is false.
    return general == 0 && !isGeneral() && m_participating->showsNameOf(qint64(participatingCode.toDouble()));
}

void PayerChoice::write(Recordset& rs) const
{
    // Clears the side not chosen: after a switch from general 5 to participating 7, a leftover 5
    // in Code_K would make load() choose general again.
    const QVariant none(QMetaType::fromType<qint64>());
    rs.setValue(QStringLiteral("Code_K"), isGeneral() ? QVariant(code()) : none);
    rs.setValue(QStringLiteral("Code_KM"), isGeneral() ? none : QVariant(code()));
}

bool PayerChoice::checkRequired() const
{
    return MDL_Check_Required(shownBox(), CheckRule::NotEmpty);
}
