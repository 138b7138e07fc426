// The help book as built beside the program.
#include "Localize.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>

namespace {

class HelpBookTest : public testing::Test {
protected:
  // HelpBookPageTest derives from this fixture, so this hook runs once for each suite; the static
  // flag keeps the archive handler from being added to wxFileSystem twice.
  static void SetUpTestSuite() {
    if (!registered) {
      wxFileSystem::AddHandler(new wxArchiveFSHandler);
      registered = true;
    }
  }

  void SetUp() override {
    ASSERT_TRUE(wxFileName::FileExists(VORLA_HELP_BOOK));
    // VORLA_HELP_BOOK is the path of the built book; false asks AddBook for no wait message.
    ASSERT_TRUE(help.AddBook(wxFileName(VORLA_HELP_BOOK), false));
  }

  wxHtmlWindow* page() { return help.GetHelpWindow()->GetHtmlWindow(); }

  bool showsAnchor(const wxString& anchor) {
    // Looks for an anchor cell of that name in the parsed cell tree of the page on show.
    return page()->GetInternalRepresentation()->Find(wxHTML_COND_ISANCHOR, &anchor) != nullptr;
  }

  static bool registered;
  wxHtmlHelpController help{wxHF_DEFAULT_STYLE};
};

bool HelpBookTest::registered = false;

// For no language, "en" and "de_DE" alike, the lookup must give the book beside the program.
TEST(HelpBookLookupTest, IsFoundBesideTheProgramInEveryLanguage) {
  const wxFileName book(VORLA_HELP_BOOK);
  for (const char* language : {"", "en", "de_DE"})
    EXPECT_EQ(wxLocalize(book.GetPath(), "vorlaControl.htb", language), book.GetFullPath())
        << language;
}

TEST_F(HelpBookTest, ContentsShowTheStartPage) {
  ASSERT_TRUE(help.DisplayContents());
  EXPECT_TRUE(page()->GetOpenedPage().EndsWith("index.html"));
  EXPECT_EQ(page()->GetOpenedPageTitle(), "vorlaControl");
  // The start page must carry anchors for these topics, so links into them can land.
  for (const char* anchor : {"editing", "run", "panel"})
    EXPECT_TRUE(showsAnchor(anchor)) << anchor;
}

struct AnchoredPage {
  const char* location;
  const char* file;
  const char* anchor;
};

class HelpBookPageTest : public HelpBookTest, public testing::WithParamInterface<AnchoredPage> {};

TEST_P(HelpBookPageTest, FindsThePageOfADialog) {
  const AnchoredPage& wanted = GetParam();
  ASSERT_TRUE(help.Display(wanted.location));
  EXPECT_TRUE(page()->GetOpenedPage().EndsWith(wanted.file)) << page()->GetOpenedPage();
  EXPECT_EQ(page()->GetOpenedAnchor(), wanted.anchor);
  // An empty anchor, as for the preferences page, only requires that no anchor was opened, so
  // there is no cell to look for.
  if (*wanted.anchor) {
    EXPECT_TRUE(showsAnchor(wanted.anchor));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, HelpBookPageTest,
    testing::Values(AnchoredPage{"dialogs.html#findreplace", "dialogs.html", "findreplace"},
                    AnchoredPage{"dialogs.html#gotoposition", "dialogs.html", "gotoposition"},
                    AnchoredPage{"charpick.html#CharPicker", "charpick.html", "CharPicker"},
                    AnchoredPage{"preferences.html", "preferences.html", ""}));

} // namespace
