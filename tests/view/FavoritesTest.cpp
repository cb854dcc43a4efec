/*
 * Tests the favorites menu against the shared document. Adding asks for a name, then a
 * numbers-only location, through scripted prompts; it sets a star in FavoriteLines and adds a menu
 * entry whose Go To and Delete sub-actions scroll to the line or remove the entry. Before each
 * test the fixture sets 12 lines per sheet and applies the array limits. EngineScope routes
 * prompts to the scripted answers and holds the message queue the tests read. ScrollToLine is a
 * replaceable callback that records where Go To scrolled.
 */
#include "view/favorites/FavMenu.h"

#include "engine/GridFixtures.h"
#include "engine/ScriptedPrompts.h"
#include "engine/grid/Mgr.h"

#include "kit/TestApp.h"

#include <gtest/gtest.h>

namespace tabrino {
namespace {

using namespace Qt::StringLiterals;

class FavoritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureApp();
        Mgr::GridSettings().Sheet.Lines = 12;
        Mgr::SetArrayLimits();
    }
    // Whether the given line carries a star.
    static bool Star(int line) { return Mgr::Doc().FavoriteLines.at(line); }

    // The application exists before the windows below are made (each test may run alone).
    QApplication& app = test::EnsureApp();
    test::ScriptedPrompts prompts;
    EngineScope scope{&prompts};
    FavMenu menu;
};

TEST_F(FavoritesTest, AddGoToAndDelete) {
    // The stored line is the location entered, not the current view position.
    Mgr::View().CurrentMinLine = 7;
    prompts.QueryAnswers = {QStringLiteral("Invoices"), QStringLiteral("40")};
    menu.Addtofavorites1Click();
    ASSERT_EQ(prompts.Asked.size(), 2);
    EXPECT_EQ(prompts.Asked[0].Caption, QStringLiteral("New favorite item"));
    EXPECT_EQ(prompts.Asked[0].Text, QStringLiteral("Enter a name:"));
    EXPECT_EQ(prompts.Asked[1].Text, QStringLiteral("Location"));
    EXPECT_TRUE(prompts.Asked[1].NumbersOnly);
    ASSERT_EQ(menu.Favorites().size(), 1);
    QAction* entry = menu.Favorites()[0];
    EXPECT_EQ(entry->text(), QStringLiteral("Invoices"));
    EXPECT_TRUE(Star(40));

    // The sub-entries: "Go To" scrolls line 40 to the top, "Delete" removes star and entry.
    const QList<QAction*> sub = entry->menu()->actions();
    ASSERT_EQ(sub.size(), 2);
    EXPECT_EQ(sub[0]->text(), QStringLiteral("Go To"));
    EXPECT_EQ(sub[1]->text(), QStringLiteral("Delete"));
    int scrolled = -1;
    // Replacing the callback lets the test see the line Go To scrolls to.
    menu.ScrollToLine = [&scrolled](int line) { scrolled = line; };
    sub[0]->trigger();
    EXPECT_EQ(Mgr::View().CurrentMinLine, 40);
    EXPECT_EQ(scrolled, 40);
    sub[1]->trigger();
    EXPECT_FALSE(Star(40));
    EXPECT_TRUE(menu.Favorites().isEmpty());
}

TEST_F(FavoritesTest, RefusedLocationsAndLinesOutsideTheArray) {
    prompts.QueryAnswers = {QStringLiteral("Bad"), QStringLiteral("forty")};
    // A non-numeric location gets a third prompt, an error dialog, and no entry is added.
    menu.Addtofavorites1Click();
    ASSERT_EQ(prompts.Asked.size(), 3);
    EXPECT_EQ(prompts.Asked[2].Kind, QStringLiteral("dialog"));
    EXPECT_EQ(prompts.Asked[2].Caption, QStringLiteral("Error!"));
    EXPECT_EQ(prompts.Asked[2].Text, QStringLiteral("The number you entered is invalid"));
    EXPECT_TRUE(menu.Favorites().isEmpty());

    // An empty name asks no further.
    prompts.QueryAnswers = {QStringLiteral("")};
    // After an empty name only the name prompt was asked, so the count rises by one.
    menu.Addtofavorites1Click();
    EXPECT_EQ(prompts.Asked.size(), 4);

    // A line outside the array gets the entry but no star; Go To refuses it, and a line in the
    // last screenful, with the message.
    menu.AddFavoriteEntry(QStringLiteral("far"), 5000);
    menu.AddFavoriteEntry(QStringLiteral("late"), 1720);
    EXPECT_EQ(menu.Favorites().size(), 2);
    EXPECT_EQ(Mgr::Doc().FavoriteLines.size(), 1728);
    menu.GoToFavoriteItem(5000);
    menu.GoToFavoriteItem(1720);
    EXPECT_EQ(Mgr::View().CurrentMinLine, 0);
    ASSERT_EQ(scope.Queue().Log().size(), 2);
    EXPECT_EQ(scope.Queue().Log()[0].Text, QStringLiteral("Invalid Value"));
    EXPECT_EQ(scope.Queue().Log()[0].Importance, 3);
}

TEST_F(FavoritesTest, MarksStayWhenTheDocumentIsCleared) {
    menu.AddFavoriteEntry(QStringLiteral("kept"), 3);
    // Clearing the document keeps both the stars and the menu entries.
    Mgr::ClearDataBase();
    EXPECT_TRUE(Star(3));
    EXPECT_EQ(menu.Favorites().size(), 1);
}

} // namespace
} // namespace tabrino
