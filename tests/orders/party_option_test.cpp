// The wreath and sacrifice order windows saved: each rests showing the order again with its
// benefactor's option chosen, as the skin draws it (the general benefactor's when Code_K is above
// 0, otherwise the participating benefactor's).
#include "orders_database.h"

#include "orders/frm_bb_sefaresh.h"
#include "orders/frm_kt_taj.h"
#include "support/skin_marks.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

class OrderPartyOption : public OrdersDatabase {
protected:
    // The stored order `code` shown in its window, saved as it stands; the window at rest.
    template <typename W>
    std::unique_ptr<W> savedAsShown(qint32& handOver, qint32 code)
    {
        handOver = code;
        auto window = open<W>();
        handOver = 0;
        EXPECT_FALSE(window->styleSheet().isEmpty());
        window->CmdSave_Click();
        EXPECT_TRUE(takeMessages().isEmpty());
        EXPECT_FALSE(window->cmdSave->isEnabled());
        return window;
    }
};

TEST_P(OrderPartyOption, ASavedOrderShowsItsBenefactorsOptionChosen)
{
    ASSERT_TRUE(shipSkins(home->path()));
    const QVariant none(QMetaType::fromType<qint32>());
    for (const bool wreath : {true, false}) {
        for (const int chosen : {0, 1}) {
            SCOPED_TRACE(std::string(wreath ? "wreath order" : "sacrifice order")
                         + (chosen == 0 ? " of a general benefactor" : " of a participating benefactor"));
            const qint32 code = 20 + chosen;
            const QVariantList party = {chosen == 0 ? QVariant(General) : none, chosen == 1 ? QVariant(Participating) : none,
                                        code};
            std::unique_ptr<QWidget> window;
            ControlArray<QRadioButton>* options = nullptr;
            if (wreath) {
                addWreath(code, 300000);
                exec(QStringLiteral("UPDATE KT_Marasem SET Code_K = ?, Code_KM = ? WHERE Code_TJ = ?"), party);
                auto order = savedAsShown<frm_KT_Taj>(g_Edit_KT_Taj, code);
                options = &order->ChBox;
                window = std::move(order);
            } else {
                addSacrifice(code);
                exec(QStringLiteral("UPDATE BB_Sefartvk SET Code_K = ?, Code_KM = ?, ID_KN_X1 = 1 WHERE Code_BB = ?"), party);
                auto order = savedAsShown<frm_BB_Sefaresh>(g_Edit_BB_Sefaresh, code);
                options = &order->ChBox;
                window = std::move(order);
            }
            QRadioButton* shown = (*options)[chosen];
            EXPECT_FALSE(shown->isEnabled());
            EXPECT_TRUE(shown->isChecked());
            EXPECT_NE(indicatorMiddle(shown), indicatorMiddle((*options)[1 - chosen]));
        }
    }
}

VELMARIS_ON_EVERY_ENGINE(OrderPartyOption);

}  // namespace
