// The release and rebirth question: its two answers, which the delayed close of a confirmed answer
// disables through the dialog's button list, cancel first.
#include <gtest/gtest.h>

#include "popups_fixture.h"

namespace {

class ReleaseDialogTest : public PopupTest {};

TEST_F(ReleaseDialogTest, TheDialogListsItsCancelAndOkButtonsInThatOrder) {
  const struct {
    int kind;
    int okCaption;
  } kinds[] = {{1, 10049}, {2, 10050}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    int cancels = 0, oks = 0;
    PopupLayer* dialog = show(PopupLayer::showDiscahrgeUnitPop(
        k.kind, 2, 100, [&](engine::Ref*) { ++cancels; }, [&](engine::Ref*) { ++oks; }));
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->dialogButtons.size(), 2u);
    auto* cancel = dynamic_cast<engine::MenuItemSprite*>(dialog->dialogButtons.at(0));
    auto* ok = dynamic_cast<engine::MenuItemSprite*>(dialog->dialogButtons.at(1));
    ASSERT_NE(cancel, nullptr);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(caption(cancel), dataManager->getLocalStringData(10001));
    EXPECT_EQ(caption(ok), dataManager->getLocalStringData(k.okCaption));
    EXPECT_EQ(cancel, button(dialog, 0));
    EXPECT_EQ(ok, button(dialog, 1));
    cancel->activate();
    ok->activate();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(oks, 1);
  }
}

}  // namespace
