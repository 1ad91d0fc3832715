/*
 * Checks how phrase passwords are stored. ProtectPassword passes a clear password through a
 * SecretVault and returns stored text that IsProtectedPassword recognises; ClearPassword turns
 * stored text back into the password or gives nothing. ReversingVault implements the vault with a
 * visible, reversible transform and a switch that refuses every call. ProtectClearPasswords
 * rewrites a password-locked RecordStore file so that each password entry is protected; WriteStore
 * builds that file and Entries reads it back.
 */
#include "phrases/password_content.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../support/temp_folder.h"
#include "core/storage/file.h"
#include "phrases/entry_text.h"
#include "phrases/group_store.h"

namespace quillo {
namespace {

constexpr char kStorePassword[] = "317mqk9";

// Reverses the bytes behind a header; refuses everything once told to.
class ReversingVault : public SecretVault {
 public:
  // The output is the four-byte header followed by the secret reversed, so "ab" becomes "blobba".
  std::optional<std::string> Protect(std::string_view secret) override {
    if (refuse) return std::nullopt;
    return "blob" + std::string(secret.rbegin(), secret.rend());
  }
  std::optional<std::string> Unprotect(std::string_view blob) override {
    if (refuse || !blob.starts_with("blob")) return std::nullopt;
    // Stopping the reverse copy at rend() - 4 leaves out the header's four bytes, which undoes
    // Protect exactly.
    return std::string(blob.rbegin(), blob.rend() - 4);
  }
  bool refuse = false;
};

TEST(PasswordContentTest, AProtectedPasswordReadsBackAndHoldsNoCharacterOfIt) {
  ReversingVault vault;
  for (const GbText password : {"s3cret!", "中文口令", "a", "\x81\x30\x81\x30z"}) {
    const std::optional<GbText> stored = ProtectPassword(vault, password);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(IsProtectedPassword(*stored));
    const std::string reversed(password.rbegin(), password.rend());
    EXPECT_EQ(stored->find(reversed), std::string::npos);  // the blob is written in digits
    EXPECT_EQ(ClearPassword(vault, *stored), password);
  }
}

TEST(PasswordContentTest, AClearPasswordOfAnEarlierVersionReadsAsItself) {
  ReversingVault vault;
  vault.refuse = true;  // not asked at all
  // A refusing vault would make any vault-based reading fail, so equal results show that text not
  // in the protected form is returned unchanged.
  for (const GbText password : {"hunter2", "protected:abcd", "中"}) {
    EXPECT_FALSE(IsProtectedPassword(password));
    EXPECT_EQ(ClearPassword(vault, password), password);
  }
}

TEST(PasswordContentTest, WhatTheVaultRefusesOrADamagedBlobGivesNothing) {
  ReversingVault vault;
  const GbText stored = *ProtectPassword(vault, "secret");
  // The blob for "secret" is "blob" plus its six bytes reversed: ten bytes, written as twenty
  // characters. Cutting those off leaves only the prefix that marks protected text.
  const GbText mark = stored.substr(0, stored.size() - 2 * std::string("blobterces").size());
  // The damaged inputs are a truncated blob, extra trailing characters, and the prefix followed by
  // characters ending in non-digits.
  const GbText damaged[] = {stored.substr(0, stored.size() - 1), stored + "zz", mark + "626c6f62XY"};
  for (const GbText& bytes : damaged) EXPECT_FALSE(ClearPassword(vault, bytes));
  vault.refuse = true;
  EXPECT_FALSE(ClearPassword(vault, stored));  // another user's or computer's
  EXPECT_FALSE(ProtectPassword(vault, "secret"));
}

class ProtectClearPasswordsTest : public ::testing::Test {
 protected:
  // Builds Data.edb in the temporary folder, locks it with kStorePassword and appends each entry.
  // When markDeleted is positive it marks that record deleted; records count from 1, so 4 marks
  // the fourth entry.
  GbText WriteStore(const std::vector<PhraseEntry>& entries, int markDeleted = 0) {
    const GbText path = folder_.Path() + "\\Data.edb";
    EXPECT_TRUE(RecordStore::Create(path, PhraseTableFields()));
    std::optional<RecordStore> store = RecordStore::Open(path, false, "");
    EXPECT_TRUE(store && store->SetPassword(kStorePassword));
    for (const PhraseEntry& entry : entries) EXPECT_TRUE(store->Append(RecordOf(entry)));
    if (markDeleted > 0) {
      EXPECT_TRUE(store->GoTo(markDeleted) && store->MarkDeleted());
    }
    return path;
  }
  // Any failure to open or read gives an empty list, which the callers' comparisons then catch.
  static std::vector<PhraseEntry> Entries(const GbText& path) {
    std::optional<RecordStore> store = RecordStore::Open(path, true, kStorePassword);
    std::optional<std::vector<Record>> records;
    if (store) records = store->ReadAll();
    std::vector<PhraseEntry> entries;
    if (records) std::ranges::transform(*records, std::back_inserter(entries), PhraseEntryOf);
    return entries;
  }

  testing::TempFolder folder_;
  ReversingVault vault_;
};

TEST_F(ProtectClearPasswordsTest, ClearPasswordsAreProtectedAndNoClearCopyIsLeftInTheFile) {
  const std::vector<PhraseEntry> before = {
      {0, kPasswordInput, EarlierPasswordComment("Alpha#1"), "Alpha#1"},
      {0, kTextReply, "您好", "您好，Bravo#2 不是密码"},
      {0, kPasswordInput, "网银", "Charlie#3"},
      {0, kPasswordInput, EarlierPasswordComment("Delta#4"), "Delta#4"},  // marked deleted
  };
  const GbText path = WriteStore(before, 4);
  // Confirms first that the clear password really is in the file; otherwise the later absence
  // checks would prove nothing.
  ASSERT_NE(ReadWholeFile(path)->find("Alpha#1"), std::string::npos);

  ASSERT_TRUE(ProtectClearPasswords(path, kStorePassword, vault_));

  const std::vector<PhraseEntry> after = Entries(path);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after[1], before[1]);  // not a password: untouched
  // A comment an earlier version generated showed characters of the password; a user's stays.
  const GbText comments[] = {"密码：******", "", "网银", "密码：******"};
  // Index 1 is the text reply, so its empty comment slot is never compared.
  for (std::size_t i : {0u, 2u, 3u}) {
    EXPECT_TRUE(IsProtectedPassword(after[i].content)) << i;
    EXPECT_EQ(ClearPassword(vault_, after[i].content), before[i].content) << i;
    EXPECT_EQ(after[i].comment, comments[i]) << i;
  }
  const std::string file = *ReadWholeFile(path);
  // The deleted fourth record must be rewritten as well, and no masked form keeping a password's
  // first and last characters may remain.
  for (const char* clear : {"Alpha#1", "Charlie#3", "Delta#4", "A******1"}) {
    EXPECT_EQ(file.find(clear), std::string::npos) << clear;
  }
  EXPECT_NE(file.find("Bravo#2"), std::string::npos);
}

TEST_F(ProtectClearPasswordsTest, AVaultThatRefusesLeavesTheStoreReadable) {
  const std::vector<PhraseEntry> before = {{0, kPasswordInput, "网银", "Echo#5"}};
  const GbText path = WriteStore(before);
  vault_.refuse = true;
  // A refusing vault makes the whole call fail and leaves the entries as written; a wrong store
  // password also fails.
  EXPECT_FALSE(ProtectClearPasswords(path, kStorePassword, vault_));
  EXPECT_EQ(Entries(path), before);
  EXPECT_FALSE(ProtectClearPasswords(path, "wrong password", vault_));
}

}  // namespace
}  // namespace quillo
