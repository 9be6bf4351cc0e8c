// The record editors over a record another workstation saved, archived or deleted after the
// editor read it: the save writes nothing over the other's values, logs nothing and says so once;
// a changed record is shown as stored, from where a second save goes through. Another workstation
// is a connection of its own to the same database.
#include "editor_database.h"

#include "benefactors/frm_k_tahsildar.h"
#include "benefactors/frm_k_velmar.h"
#include "benefactors/frm_km_velmar.h"
#include "controls/z_price.h"
#include "support/changed_meanwhile.h"
#include "support/other_workstation.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>

namespace {

class EditorsMeanwhile : public EditorDatabase {
public:
    template <typename Editor>
    std::unique_ptr<RecordEditor> openEditor()
    {
        return open<Editor>();
    }

protected:
    void SetUp() override
    {
        EditorDatabase::SetUp();
        prompter.everyAnswer = MsgAnswer::Yes;
        prompter.windows[QStringLiteral("frmError")] = [](QDialog* dialog) {
            ADD_FAILURE() << g_Error_Text.toStdString();
            return ScriptedPrompter::rejected(dialog);
        };
    }
};
VELMARIS_ON_EVERY_ENGINE(EditorsMeanwhile);

// An editor of one table: how its record 1 is stored as a user would, the box this workstation
// types into, and the box (and column) of the value the other workstation saves.
struct EditorCase {
    const char* what;
    const char* table;
    const char* key;
    qint32* handOver;
    std::function<void(EditorsMeanwhile&)> store;
    std::function<std::unique_ptr<RecordEditor>(EditorsMeanwhile&)> open;
    int typedBox;
    int otherBox;
    const char* otherColumn;
};

void storeCollector(EditorsMeanwhile&)
{
    insert("K_Tahsildar", {{"Code_KT", 1}, {"Name_KT", QStringLiteral("حسن")}, {"Mobile", QStringLiteral("0912")},
                           {"BGN", 1}, {"ID_U", 12}});
}

// A new benefactor entered and saved in the editor: every column as the editor writes it.
template <typename Editor>
void storeBenefactor(EditorsMeanwhile& test)
{
    auto editor = test.template openEditor<Editor>();
    auto& benefactor = static_cast<Editor&>(*editor);
    benefactor.cmdSNew_Click();
    benefactor.TxT[2]->setText(QStringLiteral("احمدي"));
    benefactor.TxT[7]->setText(QStringLiteral("قبلي"));
    if constexpr (std::is_same_v<Editor, frm_KM_Velmar>) {
        benefactor.Z_Price[0]->setPrice(150000);
        benefactor.Combox[1]->setCurrentIndex(0);
    }
    benefactor.CmdSave_Click();
    ASSERT_EQ(benefactor.currentCode(), 1);
}

template <typename Editor>
std::unique_ptr<RecordEditor> opened(EditorsMeanwhile& test)
{
    return test.template openEditor<Editor>();
}

// What the other workstation does to record 1 between the read and the save, and what the save
// then says.
struct Meanwhile {
    const char* what;
    QString statement;  // "%1" the table, "%2" its key, "%3" the column it saves
    QString told;
};

QString statementFor(const Meanwhile& meanwhile, const EditorCase& editor)
{
    QString sql = meanwhile.statement;
    sql.replace(QStringLiteral("%1"), QLatin1String(editor.table));
    sql.replace(QStringLiteral("%2"), QLatin1String(editor.key));
    sql.replace(QStringLiteral("%3"), QLatin1String(editor.otherColumn));
    return sql;
}

}

TEST_P(EditorsMeanwhile, ASaveOverAnotherWorkstationsChangeWritesNothing)
{
    const std::vector<EditorCase> editors = {
        {"collector", "K_Tahsildar", "Code_KT", &g_Edit_K_Tahsildar, storeCollector, opened<Frm_K_Tahsildar>, 1, 3,
         "Mobile"},
        {"general benefactor", "K_Velmar", "Code_K", &g_Edit_K_Velmar, storeBenefactor<frm_K_Velmar>,
         opened<frm_K_Velmar>, 2, 7, "Matn"},
        {"participating benefactor", "K_Velmar_M", "Code_KM", &g_Edit_KM_Velmar, storeBenefactor<frm_KM_Velmar>,
         opened<frm_KM_Velmar>, 2, 7, "Matn"},
    };
    const QString othersValue = QStringLiteral("0935");
    const std::vector<Meanwhile> cases = {
        {"saved", QStringLiteral("UPDATE %1 SET %3 = '0935' WHERE %2 = ?"), ChangedMeanwhileText},
        {"archived", QStringLiteral("UPDATE %1 SET BGN = 2 WHERE %2 = ?"), ChangedMeanwhileText},
        {"deleted", QStringLiteral("DELETE FROM %1 WHERE %2 = ?"), GoneMeanwhileText},
    };
    const QString typed = QStringLiteral("تازه");
    OtherWorkstation other;
    for (const EditorCase& e : editors) {
        const QString record = QStringLiteral("SELECT * FROM ") + QLatin1String(e.table) + QStringLiteral(" WHERE ")
                               + QLatin1String(e.key) + QStringLiteral(" = 1");
        for (const Meanwhile& meanwhile : cases) {
            SCOPED_TRACE(std::string(e.what) + " " + meanwhile.what);
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(e.table));
            e.store(*this);
            ASSERT_FALSE(HasFatalFailure());
            *e.handOver = 1;
            std::unique_ptr<RecordEditor> editor = e.open(*this);
            ASSERT_TRUE(editor->cmdSave->isEnabled());
            ASSERT_NE(editor->TxT[e.otherBox]->text(), othersValue);
            other.exec(statementFor(meanwhile, e), {1});
            const QStringList left = rows(record);
            const QStringList logged = loggedSaves();

            editor->TxT[e.typedBox]->setText(typed);
            prompter.messages.clear();
            g_Is_Save = false;
            editor->CmdSave_Click();
            EXPECT_EQ(prompter.texts(), QStringList{meanwhile.told});
            EXPECT_EQ(rows(record), left);
            EXPECT_EQ(loggedSaves(), logged);
            EXPECT_FALSE(g_Is_Save);
            if (meanwhile.told == GoneMeanwhileText) {
                EXPECT_TRUE(left.isEmpty());
                continue;
            }

            // The record as stored is shown again, and a save from it keeps the other's value.
            EXPECT_NE(editor->TxT[e.typedBox]->text(), typed);
            EXPECT_EQ(editor->TxT[e.otherBox]->text(),
                      scalar(QStringLiteral("SELECT ") + QLatin1String(e.otherColumn) + QStringLiteral(" FROM ")
                             + QLatin1String(e.table)).toString());
            EXPECT_TRUE(editor->cmdSave->isEnabled());
            editor->TxT[e.typedBox]->setText(typed);
            prompter.messages.clear();
            editor->CmdSave_Click();
            EXPECT_EQ(prompter.texts(), QStringList{});
            EXPECT_TRUE(g_Is_Save);
            EXPECT_EQ(loggedSaves().size(), logged.size() + 1);
            const QStringList saved = rows(record);
            ASSERT_EQ(saved.size(), 1);
            EXPECT_TRUE(saved.first().contains(typed)) << saved.first().toStdString();
            if (meanwhile.what == std::string("saved"))
                EXPECT_TRUE(saved.first().contains(othersValue)) << saved.first().toStdString();
        }
    }
}
