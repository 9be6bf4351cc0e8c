/*
 * Implements the hidden helper widget and the services attached to it. The timer slots run a hook
 * or close a window, incoming datagrams must pass a sender check and a reply check before they
 * reach their hook, and the shortcut menu acts on the button and index kept in two globals. Other
 * subsystems fill the hooks, and an empty hook is skipped. The widget is created by the first
 * frmLoad() call and shared from then on, while the reset puts the shared state back without
 * creating it.
 */
#include "core/helper_object.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/named_controls.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHostInfo>
#include <QIconEngine>
#include <QMenu>
#include <QNetworkDatagram>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <algorithm>
#include <map>

namespace {

namespace HelperObjectTexts {
const QString MenuTop = QStringLiteral("a");
const QString EditShortcut = QStringLiteral("اصلاح ميانبر");
const QString DeleteShortcut = QStringLiteral("حذف ميانبر");
const QString DeleteQuestion = QStringLiteral("آيا مايل به حذف ميانبر هستيد؟");
const QString ShortcutTitle = QStringLiteral("ميانبر");
}

// Counted in characters, which equal bytes here because the reply is read as Latin-1.
constexpr int SmsReplyLength = 19;

// The program's icon, the letter on a rounded square, drawn at a size only when a window frame or
// the task bar first asks for that size: the letter needs a bold Arabic font, which no window
// before the login would load otherwise.
class LetterIconEngine final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        // The tile is square and fits the shorter side: a request for 48 by 32 draws 32. The lower
        // bound of 1 keeps an empty size from giving a null pixmap, which the cache would take for
        // a tile not yet drawn.
        const int side = std::max(1, std::min(size.width(), size.height()));
        // operator[] adds a null pixmap for a new side, and the reference lets the drawn tile be
        // stored straight into the cache.
        QPixmap& drawn = m_drawn[side];
        if (drawn.isNull())
            drawn = draw(side);
        if (mode == QIcon::Normal || mode == QIcon::Active)
            return drawn;
        // The disabled and selected looks are derived by the style from the plain tile on each
        // request; only the plain tile is cached.
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, drawn, &option);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        // These sizes are offered without drawing anything; pixmap() still draws whatever other
        // size it is asked for.
        return {QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64)};
    }

    // The copy takes along the tiles drawn so far, and the caller owns it.
    QIconEngine* clone() const override { return new LetterIconEngine(*this); }

private:
    static QPixmap draw(int size)
    {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(0x1F, 0x7A, 0x78));
        painter.setPen(Qt::NoPen);
        // The corner radius and the letter scale with the tile: a side of 32 gives a radius of 6.4
        // and a 24 pixel letter.
        painter.drawRoundedRect(QRectF(0, 0, size, size), size / 5.0, size / 5.0);
        QFont font(QStringLiteral("Noto Naskh Arabic"));
        // Integer division gives 0 for a side of 1, and a font's pixel size must be above 0.
        font.setPixelSize(std::max(1, size * 3 / 4));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("و"));
        return pixmap;
    }

    std::map<int, QPixmap> m_drawn;
};

// The colours of each skin, filled into the one skin template. The ground is a vertical
// gradient, so are the buttons; the accent marks what is chosen, pressed or has the focus.
// The accent is read twice, so it stands at least 4.5:1 (WCAG's least for text) apart from both
// ends of the ground, where frame captions are written in it, and from the accent text written
// on it, where a row or an entry is chosen: a dark skin's accent is light, and its accent text dark.
struct SkinColours {
    const char* name;
    const char* groundTop;
    const char* groundBottom;
    const char* text;
    const char* border;
    int radius;  // pixels
    const char* accent;
    const char* buttonTop;
    const char* buttonBottom;
    const char* accentText;
    const char* fieldBorder;
    const char* header;
    const char* headerText;
};

// The position in the table is the skin number, so reordering rows changes what a stored number
// selects. Each row follows the field order of SkinColours. A row too few would still compile and
// leave null strings at the end, so SkinCount and the table must change together.
constexpr SkinColours Skins[HelperObject::SkinCount] = {
    {"webII", "#F4F7FB", "#E6EDF6", "#1E2A38", "#9DB3CF", 4, "#2D6BAF", "#FFFFFF", "#DCE6F2", "#FFFFFF", "#A9BBD2", "#D5E1EF", "#1E2A38"},
    {"chizh", "#FBF5EC", "#F1E4CF", "#3B2A1A", "#C19A6B", 6, "#955524", "#FFF9F0", "#EAD6B8", "#FFFFFF", "#C9AB83", "#EBD9BD", "#3B2A1A"},
    {"galaxy", "#2B2F45", "#1C1F30", "#E8EAF6", "#6E74A6", 5, "#988EE7", "#4A4F70", "#353A57", "#1C1F30", "#7C84B8", "#3A3F5E", "#E8EAF6"},
    {"Winaqua", "#EAF6FB", "#D3ECF6", "#10364A", "#6BB7D8", 10, "#156E95", "#F3FBFF", "#BFE3F3", "#FFFFFF", "#86C3DD", "#C6E7F4", "#10364A"},
    {"Green", "#EEF6EC", "#DCEBD7", "#1F3A1A", "#85B47C", 4, "#327330", "#F7FCF5", "#CFE6C8", "#FFFFFF", "#9CC394", "#D3E8CC", "#1F3A1A"},
    {"Studio", "#F0F0F2", "#E2E2E6", "#222226", "#9A9AA6", 2, "#5A5A66", "#FAFAFB", "#DADADF", "#FFFFFF", "#A8A8B2", "#DDDDE2", "#222226"},
    {"Mac", "#ECECEC", "#DCDCDC", "#1D1D1F", "#B5B5B5", 7, "#005EBC", "#FFFFFF", "#E8E8E8", "#FFFFFF", "#BDBDBD", "#E3E3E3", "#1D1D1F"},
    {"Media", "#1F2326", "#15181A", "#E6E6E6", "#5C646B", 3, "#E07A1F", "#3A4045", "#2A2F33", "#15181A", "#6B747C", "#30363B", "#F2F2F2"},
    {"metallic", "#D9DDE1", "#B9C0C7", "#1C232B", "#7E8A96", 3, "#3D4F5F", "#F1F3F5", "#C3CAD1", "#FFFFFF", "#8D99A5", "#C7CED5", "#1C232B"},
    {"Paper", "#FFFDF7", "#F7F1E1", "#33302A", "#CBBE9E", 0, "#85683C", "#FFFEFA", "#F1E9D5", "#FFFFFF", "#D3C7A8", "#F2EBD9", "#33302A"},
    {"Zhelezo", "#3E4348", "#2C3034", "#EDEFF1", "#7D868F", 2, "#A6B2BC", "#5A6168", "#474D53", "#1B1F23", "#8A939C", "#4B5157", "#EDEFF1"},
    {"TopSecret", "#1A1E1A", "#101310", "#D8E6D2", "#5E6E4E", 0, "#7A9A3A", "#323A2E", "#242A22", "#0E110E", "#6E7E5E", "#2A3127", "#D8E6D2"},
};

}

QPointer<QAbstractButton> g_SC_Button;
qint16 g_SC_Index = 0;

HelperObjectHooks& helperObjectHooks()
{
    // Built on the first call, so other files can plug in their hooks at any time, even during
    // static initialisation.
    static HelperObjectHooks hooks;
    return hooks;
}

void DatagramSocket::setRemote(const QString& host, quint16 port, std::function<void(bool resolved)> resolved)
{
    // A lookup still under way for the former host is cancelled, or its late answer would
    // overwrite the addresses of the new one.
    if (m_lookup >= 0)
        QHostInfo::abortHostLookup(m_lookup);
    m_lookup = -1;
    m_host = host;
    m_port = port;
    // The former peer is forgotten at once, so until the new name resolves sendDatagram refuses to
    // send rather than reaching the old machine.
    m_addresses.clear();
    m_address = QHostAddress();
    const QHostAddress literal(host);
    // A literal address needs no lookup, and an empty host has nothing to look up. Both finish
    // here, and the callback runs before setRemote returns, with false for the empty host.
    if (!literal.isNull() || host.isEmpty()) {
        takeAddresses(literal.isNull() ? QList<QHostAddress>() : QList<QHostAddress>{literal});
        if (resolved)
            resolved(!m_address.isNull());
        return;
    }
    // The answer arrives later through the event loop; the guard covers a socket destroyed in the
    // meantime.
    QPointer<DatagramSocket> guarded(this);
    m_lookup = QHostInfo::lookupHost(host, this, [guarded, resolved](const QHostInfo& info) {
        if (!guarded)
            return;
        guarded->m_lookup = -1;
        guarded->takeAddresses(info.addresses());
        if (resolved)
            resolved(!guarded->m_address.isNull());
    });
}

// Blocks the calling thread while the system resolves the name, but returns at once when an
// address is known or no host was set. A background lookup in progress is replaced by this one.
bool DatagramSocket::resolveNow()
{
    if (!m_address.isNull())
        return true;
    if (m_host.isEmpty())
        return false;
    if (m_lookup >= 0)
        QHostInfo::abortHostLookup(m_lookup);
    m_lookup = -1;
    takeAddresses(QHostInfo::fromName(m_host).addresses());
    return !m_address.isNull();
}

void DatagramSocket::takeAddresses(const QList<QHostAddress>& found)
{
    // The whole list is kept for checking senders, while only the first IPv4 entry becomes the
    // target. A peer with IPv6 addresses alone therefore leaves the target null, which counts as
    // unresolved.
    m_addresses = found;
    m_address = QHostAddress();
    for (const QHostAddress& address : found) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol) {
            m_address = address;
            break;
        }
    }
}

bool DatagramSocket::isRemoteAddress(const QHostAddress& sender) const
{
    bool isV4 = false;
    // A sender may be reported as an IPv4 address mapped into IPv6. Its plain IPv4 form is
    // compared as well, but only when the conversion succeeded, since a failed one yields no
    // usable address.
    const QHostAddress plain(sender.toIPv4Address(&isV4));
    for (const QHostAddress& address : m_addresses) {
        if (address.isEqual(sender) || (isV4 && address.isEqual(plain)))
            return true;
    }
    return false;
}

bool DatagramSocket::bindLocal(quint16 port)
{
    // A socket that is already bound cannot be bound again, so it is closed first. If the new bind
    // then fails, the former port is not restored.
    if (state() != QAbstractSocket::UnconnectedState)
        close();
    return bind(QHostAddress::AnyIPv4, port, QAbstractSocket::ShareAddress);
}

bool DatagramSocket::sendDatagram(const QByteArray& data)
{
    // Nothing is queued: a datagram without a known address or port is dropped and the caller gets
    // false.
    if (m_address.isNull() || m_port == 0)
        return false;
    // A failed write returns -1, which never equals the size, so errors and short writes both give
    // false.
    return writeDatagram(data, m_address, m_port) == data.size();
}


HelperObject::HelperObject(QWidget* parent)
    : QWidget(parent)
{
    // Named after the accessor frmLoad(), not after the class.
    setObjectName(QStringLiteral("frmLoad"));
    createTimers();
    createSockets();
    createShortcutMenu();
    createIcon();
}

void HelperObject::createTimers()
{
    // Neither timer is started here; whoever has work for one starts it. A QTimer repeats by
    // default, so each slot stops its own timer.
    timHotkey = new QTimer(this);
    timHotkey->setInterval(1);
    connect(timHotkey, &QTimer::timeout, this, &HelperObject::timHotkey_Timer);

    timUnload = new QTimer(this);
    timUnload->setInterval(5);
    connect(timUnload, &QTimer::timeout, this, &HelperObject::timUnload_Timer);
}

void HelperObject::createSockets()
{
    WNS = new DatagramSocket(this);
    WNS->setObjectName(QStringLiteral("WNS"));
    connect(WNS, &QUdpSocket::readyRead, this, &HelperObject::WNS_DataArrival);
}

void HelperObject::createShortcutMenu()
{
    CMD_SC_MNU = MDL_New_Control<QMenu>(this, "CMD_SC_MNU", HelperObjectTexts::MenuTop);
    MNU_CMD_Edit = CMD_SC_MNU->addAction(HelperObjectTexts::EditShortcut);
    MNU_CMD_Edit->setObjectName(QStringLiteral("MNU_CMD_Edit"));
    MNU_CMD_Delte = CMD_SC_MNU->addAction(HelperObjectTexts::DeleteShortcut);
    MNU_CMD_Delte->setObjectName(QStringLiteral("MNU_CMD_Delte"));
    connect(MNU_CMD_Edit, &QAction::triggered, this, &HelperObject::MNU_CMD_Edit_Click);
    connect(MNU_CMD_Delte, &QAction::triggered, this, &HelperObject::MNU_CMD_Delte_Click);
}

// The program's icon is drawn rather than shipped: a teal tile with the letter "و".
void HelperObject::createIcon()
{
    // QIcon takes ownership of the engine.
    setWindowIcon(QIcon(new LetterIconEngine));
}

QString HelperObject::skinStyleSheet(int number)
{
    if (number < 0 || number >= SkinCount)
        return {};
    const QString path = MDL_Program_Folder() + QStringLiteral("/skins/skin.qss");
    // Keyed by the full path, so a changed program folder leads to a fresh read. A file that
    // cannot be opened is remembered as an empty template and is not tried again by this object.
    auto cached = m_templates.constFind(path);
    if (cached == m_templates.constEnd()) {
        QFile file(path);
        cached = m_templates.insert(path, file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString());
    }
    // Works on a copy, so the cached template keeps its placeholders for the next skin.
    QString sheet = *cached;
    const SkinColours& skin = Skins[number];
    const std::pair<const char*, QString> fills[] = {
        {"@name@", QLatin1String(skin.name)},
        {"@groundTop@", QLatin1String(skin.groundTop)},
        {"@groundBottom@", QLatin1String(skin.groundBottom)},
        {"@text@", QLatin1String(skin.text)},
        {"@border@", QLatin1String(skin.border)},
        {"@radius@", QString::number(skin.radius)},
        {"@accent@", QLatin1String(skin.accent)},
        {"@buttonTop@", QLatin1String(skin.buttonTop)},
        {"@buttonBottom@", QLatin1String(skin.buttonBottom)},
        {"@accentText@", QLatin1String(skin.accentText)},
        {"@fieldBorder@", QLatin1String(skin.fieldBorder)},
        {"@header@", QLatin1String(skin.header)},
        {"@headerText@", QLatin1String(skin.headerText)},
    };
    // The @ on both sides keeps names apart: @text@ does not match inside @accentText@. No value
    // contains an @, so the order of the fills does not matter. For skin 0, @radius@ becomes 4 and
    // @border@ becomes #9DB3CF.
    for (const auto& [placeholder, value] : fills)
        sheet.replace(QLatin1String(placeholder), value);
    return sheet;
}

bool HelperObject::isOwnSmsReply(const QString& reply, qint32 workstation)
{
    if (reply.size() != SmsReplyLength)
        return false;
    // The leading number of the first three characters, blanks before it skipped.
    const QString head = reply.left(3);
    qsizetype at = 0;
    while (at < head.size() && head.at(at) == QLatin1Char(' '))
        ++at;
    // At most three digits are read, so the number stays within 999 and cannot overflow. " 12"
    // gives 12, "05x" gives 5 and "1 2" gives 1.
    qint32 number = 0;
    bool anyDigit = false;
    for (; at < head.size() && head.at(at) >= QLatin1Char('0') && head.at(at) <= QLatin1Char('9'); ++at) {
        number = number * 10 + (head.at(at).unicode() - u'0');
        anyDigit = true;
    }
    // Without the digit test, three blanks would read as 0 and match workstation 0.
    return anyDigit && number == workstation;
}

void HelperObject::timHotkey_Timer()
{
    if (helperObjectHooks().hotkey)
        helperObjectHooks().hotkey();
    timHotkey->stop();
}

void HelperObject::timUnload_Timer()
{
    if (FrmUnload)
        FrmUnload->close();
    timUnload->stop();
    FrmUnload = nullptr;
}

// The gateway writes single-byte text: a Latin-1 reading keeps its length and its digits. Only
// the gateway's own machine is listened to, so no other computer can fake a result.
void HelperObject::WNS_DataArrival()
{
    // Drains the queue, because readyRead is not emitted again for datagrams left unread.
    while (WNS->hasPendingDatagrams()) {
        // The datagram is taken off the queue before its sender is checked, so a rejected one is
        // discarded and the loop moves on.
        const QNetworkDatagram datagram = WNS->receiveDatagram();
        if (!WNS->isRemoteAddress(datagram.senderAddress()))
            continue;
        const QString reply = QString::fromLatin1(datagram.data());
        if (isOwnSmsReply(reply, g_ID_Sys) && helperObjectHooks().MdlSMS_ShowSendResult)
            helperObjectHooks().MdlSMS_ShowSendResult(reply);
    }
}

void HelperObject::MNU_CMD_Edit_Click()
{
    if (helperObjectHooks().showUserShortcuts)
        helperObjectHooks().showUserShortcuts();
}

// The row goes first: a button cleared while its row stays would come back at the next start.
void HelperObject::MNU_CMD_Delte_Click()
{
    QAbstractButton* button = g_SC_Button;
    // A button without text is an empty shortcut place, so there is nothing to ask about or
    // delete. The pointer is null when no button was recorded or the button has since been
    // destroyed.
    if (!button || button->text().isEmpty())
        return;
    if (MDL_Msgbox(HelperObjectTexts::DeleteQuestion, MsgKind::WarningQuestion, HelperObjectTexts::ShortcutTitle) != MsgAnswer::Yes)
        return;
    // The values fill the question marks in order: user, program kind, place on the bar. All three
    // are needed so that the same place of another user or program kind keeps its row.
    if (!MDL_Command_Recordset(Con, QStringLiteral("Delete From User_SC Where ID_U = ? And Noe_Pr = ? And Index_Sc = ?"),
                               true, {g_ID_U, g_Noe_Pr, g_SC_Index}))
        return;
    // Emptying the text also marks the place as free for the check at the top.
    button->setText(QString());
    button->setToolTip(QString());
    button->setProperty("Tag", QString());
}

namespace {
// Turns null by itself if the widget is destroyed, and the next frmLoad() call then creates a new
// one.
QPointer<HelperObject> instance;
}

void MDL_Reset_Helper_Object()
{
    g_SC_Button = nullptr;
    g_SC_Index = 0;
    helperObjectHooks() = {};
    // Without a widget there is nothing more to reset, and calling frmLoad() here would create one
    // needlessly.
    if (!instance)
        return;
    instance->timHotkey->stop();
    instance->timUnload->stop();
    instance->FrmUnload = nullptr;
    // Closes the socket and discards unread datagrams, so it must be bound again before replies
    // can arrive.
    instance->WNS->abort();
}

HelperObject* frmLoad()
{
    if (!instance)
        instance = new HelperObject;
    return instance;
}
