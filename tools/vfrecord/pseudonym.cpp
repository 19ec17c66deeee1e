/*
 * Turns subject IDs into hex HMAC-SHA256 pseudonyms and removes the identifying fields from a
 * journal's subject.
 */
#include "pseudonym.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace vfrecord {

std::string pseudonym(std::string_view key, std::string_view subject_id) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(subject_id.data()), subject_id.size(), digest, &size)) {
    throw std::runtime_error("HMAC-SHA256 failed");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  // Two lower-case hex digits per digest byte, high nibble first, so SHA-256's 32 bytes give 64
  // characters.
  for (unsigned int i = 0; i < size; ++i) {
    text += kHex[digest[i] >> 4];
    text += kHex[digest[i] & 0xf];
  }
  return text;
}

void pseudonymize(RecordJournal& journal, std::string_view key) {
  // A journal without a subject is left unchanged.
  if (!journal.subject) return;
  vfs::JournalSubject& s = *journal.subject;
  s.id = pseudonym(key, s.id);
  s.family_name.reset();
  s.given_name.reset();
  s.birth_date.reset();
  s.note.reset();
}

}  // namespace vfrecord
