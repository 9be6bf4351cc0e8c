// The catalogue editors over a row another workstation changed or removed after the editor read
// it: the save writes nothing, logs nothing, says so once and shows the row as stored. Another
// workstation is a connection of its own to the same database.
#include "warehouse_database.h"

#include "support/changed_meanwhile.h"
#include "support/other_workstation.h"
#include "warehouse/frm_a_tanbar.h"
#include "warehouse/frm_a_tgroh.h"
#include "warehouse/frm_a_tkala.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

class CatalogueMeanwhile : public WarehouseDatabase {};
VELMARIS_ON_EVERY_ENGINE(CatalogueMeanwhile);

// An editor opened on a stored row, the box the user types a new name into, and its Save.
struct Editor {
    std::unique_ptr<QWidget> window;
    QLineEdit* name;
    std::function<void()> save;
};

struct Case {
    const char* what;
    std::function<Editor()> open;
    QString meanwhile;  // run by the other workstation
    QString row;        // the row as the test compares it
};

Editor goods()
{
    auto window = std::make_unique<frm_A_Tkala>(MDL_Goods_Hand_Over(3), nullptr);
    window->show();
    auto* editor = window.get();
    return {std::move(window), editor->TxT[2], [editor] { editor->CmdSave_Click(); }};
}

Editor group()
{
    GroupHandOver handOver{.level = 1, .parent = QStringLiteral("01"), .caption = QStringLiteral("انبار مركزي"),
                           .storeKey = 1, .groupKey = 1, .groupCode = QStringLiteral("05"),
                           .groupName = QStringLiteral("برنج")};
    auto window = std::make_unique<frm_A_TGroh>(handOver, nullptr);
    window->show();
    auto* editor = window.get();
    return {std::move(window), editor->TxT[1], [editor] { editor->CmdSave_Click(); }};
}

Editor store()
{
    auto window = std::make_unique<frm_A_TAnbar>();
    window->show();
    auto* editor = window.get();
    editor->cmdEdit_Click();
    return {std::move(window), editor->TxT[1], [editor] { editor->CmdSave_Click(); }};
}

}

TEST_P(CatalogueMeanwhile, SaveOverARowChangedOrRemovedMeanwhileWritesNothing)
{
    const QString goodsRow = QStringLiteral("SELECT ID_K, Name_K, BGN FROM A_Kala WHERE ID_K = 3");
    const QString groupRow = QStringLiteral("SELECT ID_G, Code_G, Name_G FROM A_Groh WHERE ID_G = 1");
    const QString storeRow = QStringLiteral("SELECT ID_AN, Code_AN, Name_AN FROM A_TAnbar WHERE ID_AN = 1");
    const std::vector<Case> cases = {
        {"goods renamed", goods, QStringLiteral("UPDATE A_Kala SET Name_K = 'x' WHERE ID_K = 3"), goodsRow},
        {"goods set aside", goods, QStringLiteral("UPDATE A_Kala SET BGN = 1 WHERE ID_K = 3"), goodsRow},
        {"goods removed", goods, QStringLiteral("DELETE FROM A_Kala WHERE ID_K = 3"), goodsRow},
        {"group renamed", group, QStringLiteral("UPDATE A_Groh SET Name_G = 'x' WHERE ID_G = 1"), groupRow},
        {"store renamed", store, QStringLiteral("UPDATE A_TAnbar SET Name_AN = 'x' WHERE ID_AN = 1"), storeRow},
    };
    OtherWorkstation other;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Editor editor = c.open();
        ASSERT_TRUE(editor.name->isEnabled());
        ASSERT_FALSE(editor.name->text().isEmpty());
        other.exec(c.meanwhile);
        const QStringList left = rows(c.row);
        const QStringList logged = loggedSaves();
        editor.name->setText(QStringLiteral("نام تازه"));
        prompter.messages.clear();
        editor.save();
        EXPECT_EQ(prompter.texts(), QStringList{ChangedMeanwhileText});
        EXPECT_EQ(rows(c.row), left);
        EXPECT_EQ(loggedSaves(), logged);
        // The row as stored is shown again (nothing, once it went).
        EXPECT_NE(editor.name->text(), QStringLiteral("نام تازه"));
        editor.window->close();
    }
}
