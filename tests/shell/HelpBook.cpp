/*
 * Writes a minimal HTML help book as a zip archive for tests. The contents and index files share
 * one sitemap entry, titled with the given title, that points at index.html. The project file
 * names both of them, and the single page shows the title.
 */
#include "HelpBook.h"

#include <wx/wfstream.h>
#include <wx/zipstrm.h>

void writeHelpBook(const std::string& path, const std::string& title) {
  wxFFileOutputStream file(wxString::FromUTF8(path));
  wxZipOutputStream zip(file);
  const std::string project = "[OPTIONS]\nTitle=" + title +
                              "\nDefault topic=index.html\nContents file=book.hhc\n"
                              "Index file=book.hhk\n";
  const std::string entries = "<html><body><ul><li><object type=\"text/sitemap\">"
                              "<param name=\"Name\" value=\"" +
                              title +
                              "\"><param name=\"Local\" value=\"index.html\">"
                              "</object></ul></body></html>";
  for (const char* name : {"book.hhc", "book.hhk"}) {
    zip.PutNextEntry(name);
    zip.Write(entries.data(), entries.size());
  }
  zip.PutNextEntry("book.hhp");
  zip.Write(project.data(), project.size());
  zip.PutNextEntry("index.html");
  const std::string page =
      "<html><head><title>" + title + "</title></head><body>" + title + "</body></html>";
  zip.Write(page.data(), page.size());
  // Close ends the archive; without it the zip has no central directory and cannot be read as a
  // help book.
  zip.Close();
}
