// Message audiences: what each instant kind puts into the workstation's audience, the amounts of
// sacrifice orders, the reachable mobiles, and the builder's refusals.
#include "audience_database.h"

#include "forms_common/tick_list_model.h"
#include "sms/frm_sms.h"

#include <QCheckBox>
#include <QLabel>
#include "sms/sms_audience.h"

namespace {

class Audiences : public AudienceDatabase {
protected:
    void SetUp() override
    {
        AudienceDatabase::SetUp();
        seedLookUps({{"KT_Noe", "ID_KT_Noe"}, {"KT_Taj", "ID_KT_Taj"}, {"AD_Mantaghe", "ID_AM"}, {"AD_Koche", "ID_AKx"}});
    }

    // One record of every instant kind, each with a mobile ending in its kind, and a second
    // record of the table beside it so that an audience holding more than its one record shows.
    static void addRecordOfEveryKind()
    {
        addGeneral(4, QStringLiteral("09120000010"));
        addGeneral(5, QStringLiteral("09129999999"));
        addParticipating(6, QStringLiteral("09120000011"));
        addParticipating(7, QStringLiteral("09129999999"));
        // A box and an aid file whose street row does not exist.
        insert("S_KELVASH", {{"Code_S", 8}, {"Name_S", QStringLiteral("حسن")}, {"Fame_S", QStringLiteral("كريمي")},
                             {"Jens", 1}, {"Mobile", QStringLiteral("09120000012")}, {"ID_AKx", 77}, {"BGN", 1}});
        insert("M_Norel", {{"Code_M", 9}, {"Mobile", QStringLiteral("09120000013")}, {"ID_AKx", 77}, {"BGN", 1}});
        insert("M_Afrad", {{"Code_AM", 91}, {"Code_M", 9}, {"Name_AM", QStringLiteral("زهرا")}, {"Fame_AM", QStringLiteral("نوري")},
                           {"Jens", 2}, {"ID_M_Nesbat", 1}});
        insert("M_Afrad", {{"Code_AM", 92}, {"Code_M", 9}, {"Name_AM", QStringLiteral("علي")}, {"Fame_AM", QStringLiteral("نوري")},
                           {"Jens", 1}, {"ID_M_Nesbat", 2}});
        insert("M_Hami", {{"Code_MH", 10}, {"Name_MH", QStringLiteral("سارا")}, {"Fame_MH", QStringLiteral("اميني")},
                          {"Jensiat", 2}, {"Mobile", QStringLiteral("09120000014")}, {"BGN", 1}});
        insert("KT_Marasem", {{"Code_TJ", 11}, {"Name_TJ", QStringLiteral("خانواده صالحي")}, {"Mobile", QStringLiteral("09120000015")},
                              {"ID_AKx", 1}, {"Price", 500000}, {"Date_TJ", QStringLiteral("1394/06/01")}, {"BGN", 1}});
        insert("KT_Pardakht", {{"Code_TP", 12}, {"Code_TJ", 11}, {"Price", 200000}, {"Date_TP", QStringLiteral("1394/06/02")},
                               {"BGN", 1}});
        addSacrifice(13, 4, 1000, 20.5);
        insert("BB_Pardakht", {{"Code_BBP", 14}, {"Code_BB", 13}, {"Price", 7000}, {"Date_BBP", QStringLiteral("1394/06/03")},
                               {"BGN", 1}});
    }
};

}

// Each instant audience holds its one record, with the columns of its kind in their order: the
// party column where the kind has one, the box for kind 12, amounts and dates for kinds 15 to 18.
// A box and an aid file without a street row are there too, and the aid file is one row however
// many members it has, greeted as its head.
TEST_P(Audiences, AnInstantAudienceHoldsItsOneRecordWithTheColumnsOfItsKind)
{
    addRecordOfEveryKind();
    const QString plain = QStringLiteral("Mobile,Tel,Name_S,P_ADD,Onvan,Payment_ID_Meli");
    const struct {
        qint32 kind;
        qint64 code;
        QString columns;
        QString row;  // Code_S|Mobile|Name_S|Onvan
    } cases[] = {
        {10, 4, QStringLiteral("Code_K,Code_S,") + plain, QStringLiteral("4|09120000010|علي رضايي|سركار خانم")},
        {100, 4, QStringLiteral("Code_K,Code_S,") + plain, QStringLiteral("4|09120000010|علي رضايي|سركار خانم")},
        {11, 6, QStringLiteral("Code_KM,Code_S,") + plain, QStringLiteral("6|09120000011|مريم احمدي|جناب آقاي")},
        {12, 8, QStringLiteral("Code_S,Code_SS,") + plain, QStringLiteral("8|09120000012|حسن كريمي|سركار خانم")},
        {13, 9, QStringLiteral("Code_S,Code_M,Mobile,Name_S,Tel,P_ADD,Onvan,Payment_ID_Meli"),
         QStringLiteral("9|09120000013|زهرا نوري|جناب آقاي")},
        {14, 10, QStringLiteral("Code_S,Code_MH,Mobile,Name_S,Tel,P_ADD,Onvan,Payment_ID_Meli"),
         QStringLiteral("10|09120000014|سارا اميني|جناب آقاي")},
        {15, 11, QStringLiteral("Code_TJ,Code_S,Mobile,Price,Date_S,Tel,Name_S,P_ADD,Onvan,Payment_ID_Meli"),
         QStringLiteral("11|09120000015|خانواده صالحي|")},
        {16, 12, QStringLiteral("Code_S,Mobile,Price,Date_S,Tel,Name_S,P_ADD,Onvan,Payment_ID_Meli"),
         QStringLiteral("12|09120000015|خانواده صالحي|")},
        {17, 13, QStringLiteral("Code_S,Price,Date_S,Onvan,Tel,Mobile,Name_S,P_ADD,Payment_ID_Meli"),
         QStringLiteral("13|09120000010|علي رضايي|سركار خانم")},
        {18, 14, QStringLiteral("Code_S,Price,Date_S,Onvan,Tel,Mobile,Name_S,P_ADD,Payment_ID_Meli"),
         QStringLiteral("14|09120000010|علي رضايي|سركار خانم")},
    };
    for (const auto& c : cases) {
        const std::optional<SmsAudience> audience = MdlSMS_Instant_Audience(c.kind, c.code);
        ASSERT_TRUE(audience) << c.kind;
        ASSERT_TRUE(MdlSMS_Build_Audience(*audience)) << c.kind;
        EXPECT_EQ(MdlSMS_Audience_Columns().value_or(QStringList()).join(QLatin1Char(',')).toLower(), c.columns.toLower()) << c.kind;
        EXPECT_EQ(audienceRows(QStringLiteral("Code_S, Mobile, Name_S, Onvan")), QStringList{c.row}) << c.kind;
    }
    EXPECT_EQ(errors, QStringList());
}

// A wreath order's message, and its payment's, greets whoever ordered it as its printouts name him:
// a general or a participating benefactor, who left no free name, or else the free name. The
// mobile and the amount stay the order's and the payment's own.
TEST_P(Audiences, AWreathOrdersMessageGreetsWhoeverOrderedIt)
{
    addGeneral(4, QStringLiteral("09120000010"));
    addParticipating(6, QStringLiteral("09120000011"));
    const QVariant none(QMetaType::fromType<qint64>());
    const struct {
        int order;
        QString freeName;
        QVariant general;
        QVariant participating;
    } orders[] = {{11, QStringLiteral("خانواده صالحي"), none, none}, {21, QStringLiteral(""), 4, none}, {22, QStringLiteral(""), none, 6}};
    for (const auto& o : orders) {
        insert("KT_Marasem", {{"Code_TJ", o.order}, {"Name_TJ", o.freeName}, {"Code_K", o.general}, {"Code_KM", o.participating},
                              {"Mobile", QStringLiteral("091300000") + QString::number(o.order)}, {"ID_AKx", 1},
                              {"Price", o.order * 1000}, {"Date_TJ", QStringLiteral("1394/06/01")}, {"BGN", 1}});
        insert("KT_Pardakht", {{"Code_TP", o.order + 100}, {"Code_TJ", o.order}, {"Price", o.order * 10},
                               {"Date_TP", QStringLiteral("1394/06/02")}, {"BGN", 1}});
    }
    const struct {
        qint32 kind;
        qint64 code;
        QString row;  // Code_S|Mobile|Name_S|Price
    } cases[] = {
        {15, 11, QStringLiteral("11|09130000011|خانواده صالحي|11000")},
        {15, 21, QStringLiteral("21|09130000021|علي رضايي|21000")},
        {15, 22, QStringLiteral("22|09130000022|مريم احمدي|22000")},
        {16, 111, QStringLiteral("111|09130000011|خانواده صالحي|110")},
        {16, 121, QStringLiteral("121|09130000021|علي رضايي|210")},
        {16, 122, QStringLiteral("122|09130000022|مريم احمدي|220")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.toStdString());
        ASSERT_TRUE(MdlSMS_Build_Audience(*MdlSMS_Instant_Audience(c.kind, c.code)));
        EXPECT_EQ(audienceRows(QStringLiteral("Code_S, Mobile, Name_S, Price")), QStringList{c.row});
    }
    EXPECT_EQ(errors, QStringList());
}

// The amount of a sacrifice order is the price per unit times the slaughter weight, or the
// ordered weight while the slaughter weight is 0, rounded to rials; none while no slaughter
// weight is recorded. A payment's amount is its own.
TEST_P(Audiences, ASacrificeOrdersAmountFollowsItsWeights)
{
    addGeneral(4, QStringLiteral("09120000010"));
    const struct {
        QVariant slaughterWeight;
        double orderedWeight;
        QString price;
    } cases[] = {
        {20.5, 30, QStringLiteral("20500")},
        {0, 30.25, QStringLiteral("30250")},
        {QVariant(QMetaType(QMetaType::Double)), 30, QStringLiteral("-")},
        {2.0004, 30, QStringLiteral("2000")},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM BB_Sefartvk")));
        addSacrifice(13, 4, 1000, c.slaughterWeight);
        ASSERT_TRUE(exec(QStringLiteral("UPDATE BB_Sefartvk SET Vazn = ?"), {c.orderedWeight}));
        ASSERT_TRUE(MdlSMS_Build_Audience(*MdlSMS_Instant_Audience(17, 13)));
        EXPECT_EQ(audienceRows(QStringLiteral("Price")), QStringList{c.price}) << c.slaughterWeight.toString().toStdString();
    }
}

// A mobile of 10 or 12 characters, or of 11 not beginning "09", is not reachable: the window
// neither counts nor lists it, and a message for it is neither sent nor queued.
TEST_P(Audiences, OnlyElevenCharactersBeginning09AreReachable)
{
    for (int code = 1; code <= 6; ++code)
        addGeneral(code, QStringLiteral("09129999999"));
    ASSERT_TRUE(buildLiteral({QStringLiteral("Code_S"), QStringLiteral("Code_K"), QStringLiteral("Mobile"), QStringLiteral("Tel"),
                              QStringLiteral("Name_S"), QStringLiteral("P_ADD"), QStringLiteral("Onvan")},
                             {QStringLiteral("1, 1, '09120000001', '', 'a', '', ''"), QStringLiteral("2, 2, '0912000002', '', 'b', '', ''"),
                              QStringLiteral("3, 3, '091200000003', '', 'c', '', ''"), QStringLiteral("4, 4, '08120000004', '', 'd', '', ''"),
                              QStringLiteral("5, 5, NULL, '', 'e', '', ''"), QStringLiteral("6, 6, '09120000006', '', 'f', '', ''")}));
    frm_SMS window;
    window.Noe_Software = 10;
    window.show();
    EXPECT_EQ(window.lbl[0]->text(), QStringLiteral("6"));
    EXPECT_EQ(window.lbl[1]->text(), QStringLiteral("2"));
    EXPECT_EQ(window.model()->totalRows(), 2);
    EXPECT_EQ(MdlSMS_Queue_Batch({QStringLiteral("سلام @NAME"), g_Today, QStringLiteral("t"), 1, 10}, {.all = true}), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT Mobile, Code_K FROM SMS_Send")),
              (QStringList{QStringLiteral("09120000001|1"), QStringLiteral("09120000006|6")}));
    window.close();
}

// A report's audience may key its rows by a text code; one that is not a number is refused
// plainly, and no audience is left to message.
TEST_P(Audiences, ACodeThatIsNotANumberIsRefused)
{
    const QStringList columns{QStringLiteral("Code_S"), QStringLiteral("Mobile"), QStringLiteral("Tel"), QStringLiteral("Name_S"),
                              QStringLiteral("P_ADD")};
    prompter.everyAnswer = MsgAnswer::Yes;
    for (const QString& code : {QStringLiteral("'12-5'"), QStringLiteral("''"), QStringLiteral("' 7'"), QStringLiteral("'x'")}) {
        prompter.messages.clear();
        EXPECT_FALSE(buildLiteral(columns, {QStringLiteral("'105', '09120000001', '', 'a', ''"),
                                            code + QStringLiteral(", '09120000002', '', 'b', ''")}))
            << code.toStdString();
        EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("كد مخاطب بايد عدد باشد؛ فهرست مخاطبين ساخته نشد")});
        EXPECT_FALSE(MdlSMS_Audience_Columns().has_value() && !audienceRows(QStringLiteral("Code_S")).isEmpty());
    }
    errors.clear();
    ASSERT_TRUE(buildLiteral(columns, {QStringLiteral("'0105', '09120000001', '', 'a', ''")}));
    EXPECT_EQ(MdlSMS_Queue_Batch({QStringLiteral("@CODE"), g_Today, QString(), 1, 0}, {.codes = {105}}), 1);
    EXPECT_EQ(queueTexts(), QStringList{QStringLiteral("0105")});
    EXPECT_EQ(errors, QStringList());
}

// A kind without an instant audience (0, which lists without a person hand on, or any other) is
// refused before anything is built: the window does not open and the workstation's audience
// stays as it was.
TEST_P(Audiences, AKindWithoutAnAudienceIsRefusedBeforeAnythingIsBuilt)
{
    addGeneral(4, QStringLiteral("09120000010"));
    ASSERT_TRUE(MdlSMS_Build_Audience(*MdlSMS_Instant_Audience(10, 4)));
    prompter.everyAnswer = MsgAnswer::Yes;
    for (const qint32 kind : {0, 9, 19, 99, 101}) {
        prompter.messages.clear();
        EXPECT_FALSE(MdlSMS_Instant_Audience(kind, 4).has_value());
        MdlSMS_ShowInstantSms(nullptr, QStringLiteral("09120000010"), 4, kind, false);
        EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("براي اين نوع اطلاعات ارسال پيام كوتاه تعريف نشده است")}) << kind;
        EXPECT_EQ(prompter.windowsShown, QStringList());
    }
    EXPECT_EQ(audienceRows(QStringLiteral("Code_S")), QStringList{QStringLiteral("4")});
}

VELMARIS_ON_EVERY_ENGINE(Audiences);
