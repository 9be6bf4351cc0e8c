// The text of the date, money, national-ID, account and goods boxes as a host sets it, a user
// pastes it or types it key by key, in any characters: the boxes keep a well-formed value
// whatever they are given, and a goods code finds only the goods that has it.
#include "fuzz_support.h"

#include "controls/z_date.h"
#include "controls/z_hesab.h"
#include "controls/z_kala.h"
#include "controls/z_meli.h"
#include "controls/z_price.h"
#include "core/connection.h"
#include "forms_common/input_helpers.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>

namespace {

const QStringList GoodsCodes = {QStringLiteral("0110001"), QStringLiteral("0110002")};

// The accounting connection on an in-memory catalogue of the goods view's shape.
void openCatalogue()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ConH.qtName());
    db.setDatabaseName(QStringLiteral(":memory:"));
    Fuzz::require(db.open(), "no in-memory catalogue");
    QSqlQuery query(db);
    Fuzz::require(query.exec(QStringLiteral("CREATE TABLE AN_Kala (ID_K INT, Code_K VARCHAR(20), Name_K VARCHAR(50), "
                                            "Name_VH VARCHAR(50), Num_K NUMERIC(18,3), Vazn NUMERIC(18,3))")),
                  "the catalogue cannot be made");
    for (int i = 0; i < GoodsCodes.size(); ++i) {
        query.prepare(QStringLiteral("INSERT INTO AN_Kala VALUES (?, ?, ?, 'u', 1, 1)"));
        query.addBindValue(i + 1);
        query.addBindValue(GoodsCodes[i]);
        query.addBindValue(QStringLiteral("goods %1").arg(i + 1));
        Fuzz::require(query.exec(), "the catalogue cannot be filled");
    }
    ConH.setOpened(QStringLiteral("E_RQ_94"), Engine::SQLite);
    g_Len_Kala = 7;
}

// Each character as a key press that types it (no key code, so no Enter, Tab or finder key).
void type(QLineEdit* box, const QString& text)
{
    box->clear();
    for (QChar c : text.left(64)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(box, &press);
    }
}

bool latinDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool isDateText(const QString& text)
{
    if (text.size() != 10 || text.at(4) != QLatin1Char('/') || text.at(7) != QLatin1Char('/'))
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return false;
    return true;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::start();
    static auto* date = new Z_Date;
    static auto* national = new Z_Meli;
    static auto* money = new Z_Price;
    static auto* account = new Z_Hesab;
    static auto* goods = [] {
        openCatalogue();
        return new Z_Kala;
    }();
    const QString text = Fuzz::utf8(data, size);

    // A part that is not digits is shown as it came, for the user to see and mend; digits in
    // every part always make a whole date.
    date->setText(text);
    const QStringList parts = {text.left(4), text.mid(5, 2), text.right(2)};
    const bool digitParts = std::all_of(parts.begin(), parts.end(), [](const QString& part) {
        return std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    });
    if (digitParts)
        Fuzz::require(isDateText(date->Text()), "the date box holds a text that is not a date");

    national->setText(text);
    national->Text();

    money->setText(text);
    money->Horof();
    // A paste or a host may bring more than the box lets a user type.
    money->TxT->setMaxLength(32767);
    money->TxT->setText(text);
    money->Horof();
    Z_Price::Plain_Text(text);
    MDL_Format_Number(text, QStringLiteral(","));

    // Code boxes take digits of any script as Latin digits and drop everything else.
    for (QLineEdit* box : {static_cast<QLineEdit*>(account->TxT[Z_Hesab::Account]),
                           static_cast<QLineEdit*>(account->TxT[Z_Hesab::Heading]), static_cast<QLineEdit*>(goods->TxT)}) {
        type(box, text);
        Fuzz::require(latinDigits(box->text()), "a code box typed a character that is not a digit");
    }
    account->setZ_ID_H(text);
    account->setZ_ID_SFH(text);
    account->Text();

    // A pasted goods code is looked up as it stands: only a code of the catalogue finds a name.
    goods->setCode_K(text);
    Fuzz::require(goods->Text().isEmpty() || GoodsCodes.contains(text), "a goods code found goods that is not its own");
    goods->ID_K();
    MDL_Val(text);
    return 0;
}
