/*
 * Tests how the page loads and saves documents. The line-end mode is taken from the loaded bytes,
 * and Enter copies the previous line's indentation under each mode. Bytes survive a load and save
 * unchanged, and undo and the dirty flag are cleared by a load and by Reset. A failed load or save
 * keeps the text and the name. Further tests cover saves cut off by a size limit, saves through a
 * symbolic link, and when a save with an empty name writes at all.
 */
#include "PageFixture.h"

#include "CommandIds.h"
#include "FileTestHelpers.h"
#include "MainFrame.h"

#include <wx/stc/stc.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

using PageFile = PageFixture;

struct EolCase {
  const char* bytes;
  int modeBefore;
  int modeAfter;
};

class PageLineEnds : public PageFixture, public testing::WithParamInterface<EolCase> {};

TEST_P(PageLineEnds, ModeComesFromTheLoadedText) {
  // The mode set beforehand differs from the expected one where the text has line ends, so the
  // test sees that loading changed it.
  m_editor->SetEOLMode(GetParam().modeBefore);
  load(GetParam().bytes);
  EXPECT_EQ(m_editor->GetEOLMode(), GetParam().modeAfter);
  EXPECT_EQ(text(), GetParam().bytes); // not converted
}

INSTANTIATE_TEST_SUITE_P(Rows, PageLineEnds,
                         testing::Values(EolCase{"a\r\nb\r\n", wxSTC_EOL_LF, wxSTC_EOL_CRLF},
                                         EolCase{"a\nb\n", wxSTC_EOL_CRLF, wxSTC_EOL_LF},
                                         EolCase{"a\rb\r", wxSTC_EOL_LF, wxSTC_EOL_CR},
                                         EolCase{"a\r\nb\nc\n", wxSTC_EOL_LF, wxSTC_EOL_CRLF},
                                         EolCase{"one line", wxSTC_EOL_CR, wxSTC_EOL_CR},
                                         EolCase{"one line", wxSTC_EOL_LF, wxSTC_EOL_LF}));

struct IndentCase {
  const char* eol;
  int mode;
};

class PageAutoIndent : public PageFixture, public testing::WithParamInterface<IndentCase> {};

TEST_P(PageAutoIndent, NewLineTakesTheIndentationOfTheLineBefore) {
  const std::string eol = GetParam().eol;
  // The second line is indented by eight spaces and has no line end, so the caret ends on it.
  load("start" + eol + "        indented");
  ASSERT_EQ(m_editor->GetEOLMode(), GetParam().mode);
  m_editor->DocumentEnd();
  m_editor->NewLine();
  EXPECT_EQ(m_editor->GetCurrentLine(), 2);
  EXPECT_EQ(m_editor->GetLineIndentation(2), 8);
  EXPECT_EQ(m_editor->GetCurrentPos(), m_editor->PositionFromLine(2) + 8);
  EXPECT_EQ(text(), "start" + eol + "        indented" + eol + "        ");

  // After a line without indentation nothing is added.
  m_editor->GotoPos(static_cast<int>(std::string("start").size()));
  m_editor->NewLine();
  EXPECT_EQ(m_editor->GetLineIndentation(1), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, PageAutoIndent,
                         testing::Values(IndentCase{"\r\n", wxSTC_EOL_CRLF},
                                         IndentCase{"\n", wxSTC_EOL_LF},
                                         IndentCase{"\r", wxSTC_EOL_CR}));

TEST_F(PageFile, ConvertingToCrThenSavingWritesNoLineFeed) {
  load("datatable {\r\n    int i;\r\n}\r\n");
  // The conversion rewrites the existing ends and sets CR mode. The added line then ends in one
  // more CR, which gives "\r\r" at the end.
  command(ID_EOL_TO_CR);
  EXPECT_EQ(m_editor->GetEOLMode(), wxSTC_EOL_CR);
  m_editor->DocumentEnd();
  m_editor->NewLine();
  wxString name = wxString::FromUTF8(m_folder + "/cr.tmc");
  ASSERT_TRUE(m_page->FileSave(name));
  EXPECT_EQ(readFile(m_folder + "/cr.tmc"), "datatable {\r    int i;\r}\r\r");
}

TEST_F(PageFile, BytesLoadAndSaveBackUnchanged) {
  // The six bytes include a NUL, high bytes, a CR and two LFs. They must count as six characters
  // and come back unchanged.
  const std::string bytes("\x00\xE9\xFF\x0D\x0A\x0A", 6);
  load(bytes);
  EXPECT_EQ(m_page->TotalChars(), 6);
  EXPECT_EQ(text(), bytes);
  EXPECT_FALSE(m_page->IsDirty());
  wxString name = wxString::FromUTF8(m_folder + "/copy.tmc");
  ASSERT_TRUE(m_page->FileSave(name));
  EXPECT_EQ(readFile(m_folder + "/copy.tmc"), bytes);
  EXPECT_EQ(m_page->GetFileName(), name);
}

TEST_F(PageFile, EmptyFileLoadsCleanWithoutUndo) {
  // Text typed before the load must not be undoable afterwards.
  m_editor->AddText("old text");
  load("");
  EXPECT_EQ(m_page->TotalChars(), 0);
  EXPECT_EQ(m_page->TotalLines(), 1);
  EXPECT_FALSE(m_page->IsDirty());
  EXPECT_FALSE(itemState(wxID_UNDO).enabled);
}

TEST_F(PageFile, UndoIsDisabledAfterALoadAndAfterReset) {
  m_editor->AddText("typed before");
  load("loaded\n");
  EXPECT_FALSE(itemState(wxID_UNDO).enabled);
  m_editor->AddText("more");
  EXPECT_TRUE(itemState(wxID_UNDO).enabled);
  EXPECT_TRUE(m_page->IsDirty());
  m_page->Reset();
  EXPECT_EQ(m_page->TotalChars(), 0);
  EXPECT_FALSE(m_page->IsDirty());
  EXPECT_FALSE(itemState(wxID_UNDO).enabled);
  // After Reset, undo has nothing to restore.
  command(wxID_UNDO);
  EXPECT_EQ(m_page->TotalChars(), 0);
}

TEST_F(PageFile, FailedLoadKeepsTextAndName) {
  load("kept\n");
  const wxString loaded = m_page->GetFileName();
  const std::string missing = m_folder + "/missing.tmc";
  // A folder with a document's name fails to load just as a missing file does.
  fs::create_directory(m_folder + "/folder.tmc");
  for (const std::string& path : {missing, m_folder + "/folder.tmc"}) {
    EXPECT_FALSE(m_page->FileLoad(wxString::FromUTF8(path))) << path;
    EXPECT_EQ(text(), "kept\n");
    EXPECT_EQ(m_page->GetFileName(), loaded);
  }
  // Enter still carries the indentation over.
  m_editor->SetText("    x");
  m_editor->DocumentEnd();
  m_editor->NewLine();
  EXPECT_EQ(m_editor->GetLineIndentation(1), 4);

  // An empty name reloads the file of the page.
  writeFile(std::string(loaded.utf8_str()), "changed on disk\n");
  EXPECT_TRUE(m_page->FileLoad(""));
  EXPECT_EQ(text(), "changed on disk\n");
}

TEST_F(PageFile, FailedSaveUnderANewNameKeepsTheOldName) {
  load("first\n");
  const wxString loaded = m_page->GetFileName();
  m_editor->AddText("edit ");
  wxString nowhere = wxString::FromUTF8(m_folder + "/no/such/folder/doc.tmc");
  // The missing folders make the save fail, so the name and the dirty flag stay, and reloading
  // brings back the text on disk.
  EXPECT_FALSE(m_page->FileSave(nowhere));
  EXPECT_EQ(m_page->GetFileName(), loaded);
  EXPECT_TRUE(m_page->IsDirty());
  EXPECT_TRUE(m_page->FileLoad(""));
  EXPECT_EQ(text(), "first\n");
}

TEST_F(PageFile, SaveCutOffBySizeLimitKeepsOldBytes) {
  load("old contents\n");
  const std::string path(m_page->GetFileName().utf8_str());
  m_editor->AddText(std::string(1000, 'x'));
  wxString name = m_page->GetFileName();
  bool saved = true;
  {
    // The 1000 added bytes exceed the limit of 64 while it is in scope, so the save fails.
    FileSizeLimit limit(64);
    saved = m_page->FileSave(name);
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(readFile(path), "old contents\n");
  EXPECT_TRUE(m_page->IsDirty());
  // The folder still holds a single entry, so the failed save left no extra file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), {}), 1);
}

TEST_F(PageFile, SavingThroughASymbolicLinkKeepsTheLink) {
  const std::string target = fileWith("target.tmc", "old\n");
  const std::string link = m_folder + "/link.tmc";
  fs::create_symlink(target, link);
  ASSERT_TRUE(m_page->FileLoad(wxString::FromUTF8(link)));
  m_editor->DocumentEnd();
  m_editor->AddText("new\n");
  wxString name = wxString::FromUTF8(link);
  // The save writes through the link into its target, and the link stays a link.
  ASSERT_TRUE(m_page->FileSave(name));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  EXPECT_EQ(readFile(target), "old\nnew\n");
  EXPECT_FALSE(m_page->IsDirty());
}

TEST_F(PageFile, UnmodifiedPageIsWrittenOnlyUnderAName) {
  const std::string path = fileWith("doc.tmc", "on disk\n");
  ASSERT_TRUE(m_page->FileLoad(wxString::FromUTF8(path)));
  writeFile(path, "changed behind the page\n");
  wxString empty;
  // An unmodified page given an empty name writes nothing, so the change made behind the page
  // survives. Given an explicit name, it writes its own text.
  EXPECT_TRUE(m_page->FileSave(empty));
  EXPECT_EQ(readFile(path), "changed behind the page\n");

  wxString name = wxString::FromUTF8(path);
  EXPECT_TRUE(m_page->FileSave(name));
  EXPECT_EQ(readFile(path), "on disk\n");
}

TEST_F(PageFile, ModifiedPageIsSavedUnderItsNameWhenGivenNone) {
  const std::string path = fileWith("doc.tmc", "a\n");
  ASSERT_TRUE(m_page->FileLoad(wxString::FromUTF8(path)));
  m_editor->DocumentEnd();
  m_editor->AddText("b\n");
  wxString empty;
  // A modified page given an empty name is saved to its own file, and the dirty flag is cleared.
  EXPECT_TRUE(m_page->FileSave(empty));
  EXPECT_EQ(readFile(path), "a\nb\n");
  EXPECT_FALSE(m_page->IsDirty());
}

} // namespace
