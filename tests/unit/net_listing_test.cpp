/*
 * Tests reading listing pages: the folder id of the item holding a name, the first file's
 * data-url, and the two listing URLs built from a base and escaped values.
 */
#include <gtest/gtest.h>

#include "net/listing.h"

namespace quillo {
namespace {

// One listing item: the id after "ml_", the class marker, then the name inside a link.
std::string Item(const std::string& id, const std::string& name) {
  return "<li id=\"ml_" + id + "\" class=\"gml\"><a>" + name + "</a></li>";
}

// The name matches exactly, case included. The id is read from the last item start before the name
// up to the class marker, which must also come before it; an empty id counts as none. When the
// first occurrence of the name lies outside any item, a later one inside an item still gives its
// id, as "44" shows.
TEST(ListingFolderId, IsTheIdOfTheItemHoldingTheName) {
  const std::string listing = std::string("<ul>") + Item("11", "旧版") + Item("22", "Quillo发布") +
                              Item("33", "其他") + "</ul>";
  struct Case {
    std::string listing, name;
    std::optional<std::string> expected;
  } cases[] = {
      {listing, "Quillo发布", "22"},
      {listing, "旧版", "11"},
      {listing, "其他", "33"},
      {listing, "missing", std::nullopt},
      {listing, "", std::nullopt},
      {listing, "quillo发布", std::nullopt},  // case matters
      {"", "X", std::nullopt},
      // The name before any item, then inside one: the item counts.
      {std::string("X") + Item("44", "X"), "X", "44"},
      // Markers in the wrong order, or the end after the name.
      {"\" class=\"gml\"<li id=\"ml_55X", "X", std::nullopt},
      {"<li id=\"ml_55X\" class=\"gml\"", "X", std::nullopt},
      {"<li id=\"ml_\" class=\"gml\">X", "X", std::nullopt},  // an empty id
      // The last item start before the name decides.
      {"<li id=\"ml_1<li id=\"ml_2\" class=\"gml\">X", "X", "2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FolderIdFromListing(c.listing, c.name), c.expected) << c.listing << " / " << c.name;
  }
}

// The first data-url value up to its closing quote; an empty value or a missing quote gives
// nothing.
TEST(ListingFileUrl, IsTheFirstDataUrl) {
  struct Case {
    std::string listing;
    std::optional<std::string> expected;
  } cases[] = {
      {"<a data-url=\"http://h/Quillo.exe\">1</a><a data-url=\"http://h/b\">2</a>",
       "http://h/Quillo.exe"},
      {"<a data-url=\"\">", std::nullopt},
      {"<a data-url=\"http://h/x", std::nullopt},
      {"\">", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstFileUrlFromListing(c.listing), c.expected) << c.listing;
  }
}

// A base with or without a trailing slash gives one slash before the path, the folder number is
// percent-escaped, and the query ends with an empty _dlmm value.
TEST(ListingUrls, EscapeTheirValuesAndKeepTheScheme) {
  EXPECT_EQ(FolderListingUrl("https://files.example", "vantor88"),
            "https://files.example/f_ht/ajcx/ml.aspx?cz=ml_dq&_dlmc=vantor88&_dlmm=");
  EXPECT_EQ(FileListingUrl("http://127.0.0.1:8080/", "12&3", "vantor88"),
            "http://127.0.0.1:8080/f_ht/ajcx/wj.aspx?cz=dq&mlbh=12%263&_dlmc=vantor88&_dlmm=");
}

}  // namespace
}  // namespace quillo
