// The documents with lines (the goods note, the cheque receipt) against another workstation, a
// connection of its own to the same database: a save over a document it saved after this window
// read it writes neither header nor lines, and a document that could not be read is reported as
// the error it is, never as deleted.
#include "warehouse_database.h"

#include "cash/frm_k_check.h"
#include "core/globals.h"
#include "support/changed_meanwhile.h"
#include "support/other_workstation.h"

#include <functional>

namespace {

const QString GoneText = QStringLiteral("اين اطلاعات در ايستگاه كاري ديگري حذف شده است و ذخيره نشد");

class DocumentMeanwhile : public WarehouseDatabase {
public:
    std::unique_ptr<DocumentForm> openHavale(qint32 code) { return openNote(code); }
    std::unique_ptr<DocumentForm> openCheque(qint32 code)
    {
        g_Edit_K_Check = code;
        auto window = open<frm_K_Check>();
        g_Edit_K_Check = 0;
        return window;
    }

protected:
    void SetUp() override
    {
        WarehouseDatabase::SetUp();
        saveNote({{"0105001", "1", 1000}, {"0105002", "2", 500}});
        insert("K_Check", {{"Code_Ch", 1}, {"Date_Ch", QStringLiteral("1394/05/01")}, {"Code_K", General},
                           {"Code_SN", Cashier}, {"Matn", QStringLiteral("قبلي")}, {"ID_SH", 100}, {"BGN", 1},
                           {"ID_U", 12}, {"Noe_BG", 0}});
        insert("K_Check_Dtl", {{"Code_Ch", 1}, {"Price", 5000}, {"ID_K_Setn", 1}, {"SN_Ch", QStringLiteral("77")},
                               {"Date_SC", QStringLiteral("1394/06/01")}, {"Hesab_Ch", QStringLiteral("11")},
                               {"Bank_Ch", QStringLiteral("ملت")}, {"Matn", QStringLiteral("قسط")},
                               {"Horof", QStringLiteral("پنج هزار")}});
        prompter.messages.clear();
    }
};
VELMARIS_ON_EVERY_ENGINE(DocumentMeanwhile);

// A document of the table: its tables, and how its window opens on document 1.
struct Document {
    const char* name;
    QString header;
    QString lines;
    std::function<std::unique_ptr<DocumentForm>(DocumentMeanwhile&)> open;
};

std::vector<Document> documents()
{
    return {
        {"goods note", QStringLiteral("A_Faktor WHERE Code_F = 1"), QStringLiteral("A_FFaktor WHERE Code_F = 1"),
         [](DocumentMeanwhile& test) { return test.openHavale(1); }},
        {"cheque receipt", QStringLiteral("K_Check WHERE Code_Ch = 1"), QStringLiteral("K_Check_Dtl WHERE Code_Ch = 1"),
         [](DocumentMeanwhile& test) { return test.openCheque(1); }},
    };
}

}

// What another workstation's save of the same document leaves: another description in the header,
// or another amount in a line. The later save from a window that read the document before is
// refused whole; the window then shows the document as stored, and a save from there goes through.
TEST_P(DocumentMeanwhile, LaterSaveDoesNotReplaceAnotherWorkstationsSave)
{
    OtherWorkstation other;
    for (const Document& document : documents()) {
        for (const bool inLines : {false, true}) {
            SCOPED_TRACE(std::string(document.name) + (inLines ? " lines" : " header"));
            auto window = document.open(*this);
            ASSERT_TRUE(window->cmdSave->isEnabled());
            other.exec(inLines ? QStringLiteral("UPDATE ") + document.lines.section(QLatin1Char(' '), 0, 0)
                                     + QStringLiteral(" SET Price = Price + 1 WHERE ")
                                     + document.lines.section(QStringLiteral(" WHERE "), 1)
                               : QStringLiteral("UPDATE ") + document.header.section(QLatin1Char(' '), 0, 0)
                                     + QStringLiteral(" SET Matn = 'x' WHERE ")
                                     + document.header.section(QStringLiteral(" WHERE "), 1));
            const QStringList header = rows(QStringLiteral("SELECT * FROM ") + document.header);
            const QStringList lines = rows(QStringLiteral("SELECT * FROM ") + document.lines);
            window->TxT[1]->setText(QStringLiteral("اين ايستگاه"));
            prompter.messages.clear();
            window->CmdSave_Click();
            EXPECT_EQ(prompter.texts(), QStringList{ChangedMeanwhileText});
            EXPECT_EQ(rows(QStringLiteral("SELECT * FROM ") + document.header), header);
            EXPECT_EQ(rows(QStringLiteral("SELECT * FROM ") + document.lines), lines);
            EXPECT_EQ(window->TxT[1]->text(), QStringLiteral("x"));  // the header as stored
            window->TxT[1]->setText(QStringLiteral("اين ايستگاه"));
            prompter.messages.clear();
            window->CmdSave_Click();
            EXPECT_EQ(prompter.texts(), QStringList{});
            EXPECT_EQ(scalar(QStringLiteral("SELECT Matn FROM ") + document.header).toString(), QStringLiteral("اين ايستگاه"));
            EXPECT_EQ(rows(QStringLiteral("SELECT * FROM ") + document.lines).size(), lines.size());
            window->close();
            other.exec(QStringLiteral("UPDATE ") + document.header.section(QLatin1Char(' '), 0, 0)
                       + QStringLiteral(" SET Matn = 'x' WHERE ") + document.header.section(QStringLiteral(" WHERE "), 1));
        }
    }
}

// The document handed over cannot be read (its table is out of reach a moment): the error is
// reported and the window stays empty, but nobody is told it was deleted.
TEST_P(DocumentMeanwhile, UnreadableDocumentIsNotReportedAsDeleted)
{
    OtherWorkstation other;
    prompter.reject({"frmError"});
    for (const Document& document : documents()) {
        SCOPED_TRACE(document.name);
        const QString table = document.header.section(QLatin1Char(' '), 0, 0);
        other.exec(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" RENAME TO Away_") + table);
        prompter.messages.clear();
        prompter.windowsShown.clear();
        auto window = document.open(*this);
        other.exec(QStringLiteral("ALTER TABLE Away_") + table + QStringLiteral(" RENAME TO ") + table);
        EXPECT_FALSE(prompter.texts().contains(GoneText));
        EXPECT_TRUE(prompter.windowsShown.contains(QStringLiteral("frmError")));
        EXPECT_EQ(window->currentCode(), 0);
        window->close();
    }
}
