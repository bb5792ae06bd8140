#include "PlayWindowFixture.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "ui/windows/BigLvItem.h"
#include "ui/windows/LocalizationText.h"
#include "ui/windows/Panel_Map.h"

#include <gtest/gtest.h>

namespace
{
class MapPanelTest : public PlayWindowFixture
{
protected:
    Panel_Map* ShowMap()
    {
        auto* map = Manager().ShowWindow<Panel_Map>();
        Frames(2);
        return map;
    }
    std::vector<BigLvItem*> Cards(Panel_Map* map)
    {
        std::vector<BigLvItem*> cards;
        map->GetNode()->GetComponentsInChildren<BigLvItem>(cards);
        return cards;
    }
    static std::string Title(BigLvItem* card)
    {
        return card->NameText->GetNode()->GetComponent<Text>()->text;
    }
    void Record(const std::string& level, bool painted, bool finished)
    {
        MapRecord record;
        record.levelName = level;
        record.isPaintedOneGrid = painted;
        record.isFinish = finished;
        Player().GetMapRecord().m_MapRecord.Set(level, std::move(record));
    }
};
} // namespace

TEST_F(MapPanelTest, CardsFollowTheListingOrderWithTitlesStarsAndProgress)
{
    // Pack 7 is listed but has no catalogue row: its title is its id.
    SetCatalogue({3, 40, 7, 1}, {1, 3, 40});
    Player().GetEconomyReocrd().SetStarPoint_Map("40", 5);
    Panel_Map* map = ShowMap();
    const std::vector<BigLvItem*> cards = Cards(map);
    ASSERT_EQ(cards.size(), 4u);
    const std::vector<int32_t> ids{3, 40, 7, 1};
    for (size_t i = 0; i < ids.size(); ++i)
    {
        EXPECT_EQ(cards[i]->BigLvID, ids[i]);
        EXPECT_EQ(cards[i]->GetNode()->Name(), "BigLvItem");
        EXPECT_EQ(map->GetBigLvItem(ids[i]), cards[i]);
    }
    EXPECT_EQ(Title(cards[0]), "Winter Village");
    EXPECT_EQ(Title(cards[2]), "7");
    EXPECT_EQ(cards[2]->info, nullptr);
    EXPECT_EQ(cards[1]->StarCount->text, "5/" + cards[1]->currentTotalStar);
    EXPECT_NE(cards[1]->preview->sprite, nullptr);
    EXPECT_EQ(cards[2]->preview->sprite, nullptr);
}

TEST_F(MapPanelTest, PackListScreenshot)
{
    FontRasterizer::SetCurrent(SdlFontRasterizer::CreateDefault());
    UserRecord::SetPackLevelSource(
        [](const std::string& bigLv)
        {
            std::vector<std::string> levels;
            for (int i = 1; i <= (bigLv == "40" ? 4 : 16); ++i)
                levels.push_back(bigLv + "-" + std::to_string(i));
            return levels;
        });
    SetCatalogue({40, 1, 2, 3}, {40, 1, 2, 3});
    for (const char* level : {"40-1", "40-2", "40-3"})
        Record(level, true, true);
    Player().GetEconomyReocrd().SetStarPoint_Map("40", 9);
    Player().GetCommonRecord().LastMap = 40;
    ShowMap();
    Frames(3);
    const Image shot = Screenshot("ui_map_panel.png");
    UserRecord::SetPackLevelSource(nullptr);
}
