// The Select Drawing Block dialog's model: the list it offers and keeps sorted, the symbol
// files the library adds, the name and values it remembers, and what OK refuses.
#include "commands/select_block_dialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/block_definition.h"
#include "model/named_table.h"
#include "platform/utf16.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

// All dialogs of a test share the blocks and the choices, so what one dialog remembers in choices
// is what the next one starts from.
class SelectBlockDialogTest : public testing::Test {
protected:
    void AddBlocks(std::initializer_list<const char16_t*> names) {
        for (const char16_t* name : names) blocks.Add(new CBlockDefinition(name));
    }
    // The dialog over the blocks, whose "..." answers the next of answers.
    CSelectBlockDialog Dialog() {
        // The callback reads answers when the library is opened and not when the dialog is made,
        // so a test may fill them in afterwards. It holds the fixture's pointer, so the dialog
        // must not outlive the fixture.
        return CSelectBlockDialog(blocks, choices, [this]() -> std::optional<std::u16string> {
            ++browsed;
            // Running out of answers acts like leaving the library without choosing a file.
            if (answers.empty()) return std::nullopt;
            std::optional<std::u16string> next = answers.front();
            answers.erase(answers.begin());
            return next;
        });
    }
    static std::vector<std::u16string> Texts(const CSelectBlockDialog& dialog) {
        std::vector<std::u16string> texts;
        for (const CBlockChoice& entry : dialog.Entries()) texts.push_back(entry.text);
        return texts;
    }

    CNamedTable<CBlockDefinition> blocks;
    CInsertChoices choices;
    std::vector<std::optional<std::u16string>> answers;
    int browsed = 0;
};

TEST_F(SelectBlockDialogTest, TheListOffersTheNamedBlocksSortedAndTheLibrarysFilesJoinIt) {
    AddBlocks({u"valve", u"*FLD0", u"Bolt", u"*U2", u"Washer", u"a/b"});
    CSelectBlockDialog dialog = Dialog();
    dialog.OnInitDialog();
    EXPECT_EQ(browsed, 0);
    // Names beginning with an asterisk are left out. The order ignores case: by plain character
    // codes "Bolt" and "Washer" would both come before "a/b".
    EXPECT_EQ(Texts(dialog), (std::vector<std::u16string>{u"a/b", u"Bolt", u"valve", u"Washer"}));
    EXPECT_EQ(dialog.Selected(), -1);
    // A symbol chosen in the library is added in its sorted place ("/" before letters) and
    // selected, once.
    answers = {u"/home/u/Symbols/Nut.NorvoDWG", u"/home/u/Symbols/Nut.NorvoDWG", std::nullopt};
    // The second pass chooses the same file again, which must select the entry already there and
    // not add another.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(dialog.OnCommand(IDC_BLOCK_BROWSE));
        EXPECT_EQ(Texts(dialog),
                  (std::vector<std::u16string>{u"/home/u/Symbols/Nut.NorvoDWG", u"a/b", u"Bolt",
                                               u"valve", u"Washer"}));
        EXPECT_EQ(dialog.Selected(), 0);
        EXPECT_TRUE(dialog.Entries()[0].symbolFile);
    }
    // Nothing chosen there leaves the selection.
    ASSERT_TRUE(dialog.OnCommand(IDC_BLOCK_BROWSE));
    EXPECT_EQ(dialog.Selected(), 0);
    EXPECT_EQ(browsed, 3);
    // The block of the name with a slash came from the drawing: a block, not a file.
    EXPECT_FALSE(dialog.Entries()[1].symbolFile);
    EXPECT_EQ(dialog.Entries()[1].BlockName(), u"a/b");
}

TEST_F(SelectBlockDialogTest, ADrawingWithoutBlocksToOfferOpensTheLibraryAtOnce) {
    // The one block is not offered because of its asterisk, so the list is empty although the
    // table is not.
    AddBlocks({u"*FLD0"});
    answers = {u"/media/usb/Parts/Valves/Gate.NorvoDWG"};
    CSelectBlockDialog dialog = Dialog();
    dialog.OnInitDialog();
    EXPECT_EQ(browsed, 1);
    ASSERT_EQ(dialog.Selected(), 0);
    dialog.OnOK();
    ASSERT_TRUE(dialog.IsEnded());
    EXPECT_TRUE(dialog.Chosen().symbolFile);
    EXPECT_EQ(dialog.Chosen().BlockName(), u"Gate");
    // The name is remembered without folder and extension.
    EXPECT_EQ(choices.lastName, u"Gate");
}

TEST_F(SelectBlockDialogTest, TheBlockNameOfASymbolFileIsItsNameWithoutFolderAndExtension) {
    // Just the last extension goes, so "Pump.old" keeps its inner dot. Backslashes separate
    // folders too, and a dot that begins the name does not start an extension.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"/home/u/Symbols/Gate.NorvoDWG", u"Gate"},
        {u"/home/u/Symbols/Pump.old.NorvoDWG", u"Pump.old"},
        {u"C:\\Symbols\\Door.NorvoDWG", u"Door"},
        {u"/home/u/Symbols/.hidden", u".hidden"},
        {u"Plain", u"Plain"},
    };
    for (const auto& [path, name] : cases) {
        // The outer parentheses keep the comma between the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((CBlockChoice{path, true}.BlockName()), name) << ToUtf8(path);
    }
}

TEST_F(SelectBlockDialogTest, OkRefusesNoNameAndNumbersOnlyInTheBoxesTicked) {
    AddBlocks({u"Bolt"});
    struct Case {
        const char* name;
        int selected;
        bool scaleGiven;
        const char16_t* scaleY;
        bool rotationGiven;
        const char16_t* rotation;
        unsigned refused;  // 0: accepted
        unsigned message;
    };
    // In the last row the scale reads "two" and OK still succeeds, because its box is not ticked.
    // The other rows are refused at the control whose entry is missing or wrong.
    const Case cases[] = {
        {"nothing chosen", -1, false, u"1", false, u"0", IDC_BLOCK_NAME, IDS_MSG_EMPTY_BLOCK_NAME},
        {"a scale that is no number", 0, true, u"two", false, u"0", IDC_BLOCK_SCALE_Y,
         IDS_MSG_ENTER_NUMBER},
        {"a rotation that is no number", 0, false, u"1", true, u"nan", IDC_BLOCK_ROTATION,
         IDS_MSG_ENTER_NUMBER},
        {"the unticked scale's text is not read", 0, false, u"two", true, u"45", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSelectBlockDialog dialog = Dialog();
        dialog.Select(c.selected);
        dialog.SetScaleGiven(c.scaleGiven);
        dialog.SetScaleYText(c.scaleY);
        dialog.SetRotationGiven(c.rotationGiven);
        dialog.SetRotationText(c.rotation);
        dialog.OnOK();
        EXPECT_EQ(dialog.IsEnded(), c.refused == 0);
        EXPECT_EQ(dialog.RefusedControl(), c.refused);
        // An accepted row has no message, and its 0 is no string to load.
        if (c.refused != 0) {
            EXPECT_EQ(dialog.ValidationMessage(), LoadString(c.message));
        }
    }
}

TEST_F(SelectBlockDialogTest, TheBoxesTheirValuesAndTheNameCarryOverToTheNextDialog) {
    AddBlocks({u"Bolt", u"Nut"});
    {
        CSelectBlockDialog dialog = Dialog();
        // A fresh program: no boxes ticked, scale 1 by 1, no rotation.
        EXPECT_FALSE(dialog.ScaleGiven());
        EXPECT_FALSE(dialog.RotationGiven());
        EXPECT_EQ(dialog.ScaleXText(), u"1");
        EXPECT_EQ(dialog.RotationText(), u"0");
        dialog.Select(1);
        dialog.SetScaleGiven(true);
        dialog.SetScaleXText(u"-2");
        dialog.SetScaleYText(u"0.5");
        dialog.SetRotationGiven(true);
        dialog.SetRotationText(u"90");
        dialog.OnOK();
        ASSERT_TRUE(dialog.IsEnded());
        EXPECT_EQ(dialog.Chosen().text, u"Nut");
    }
    // The choices hold numbers, not the typed text; the next dialog formats them again, which is
    // why "-2" and "0.5" are expected back in that form.
    EXPECT_EQ(choices.scaleX, -2.0);
    EXPECT_EQ(choices.scaleY, 0.5);
    EXPECT_EQ(choices.rotationDegrees, 90.0);
    CSelectBlockDialog again = Dialog();
    EXPECT_TRUE(again.ScaleGiven());
    EXPECT_TRUE(again.RotationGiven());
    EXPECT_EQ(again.ScaleXText(), u"-2");
    EXPECT_EQ(again.ScaleYText(), u"0.5");
    EXPECT_EQ(again.RotationText(), u"90");
    // The remembered name is looked up in the sorted list, where Bolt is 0 and Nut is 1.
    EXPECT_EQ(again.Selected(), 1);
    // Cancel writes nothing back.
    again.SetScaleGiven(false);
    again.OnCommand(ID_CANCEL);
    // The box was unticked in the dialog alone. The choices still have it ticked, since they are
    // written on OK and not while editing.
    EXPECT_TRUE(choices.scaleGiven);
    EXPECT_EQ(again.TemplateId(), IDD_SELECT_BLOCK);
    EXPECT_EQ(again.HelpTopic(), "select_block_dialog");
}

}  // namespace
