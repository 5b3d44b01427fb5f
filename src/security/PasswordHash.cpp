#include "security/PasswordHash.h"

#include <sodium.h>

#include <array>

namespace kestrane {
namespace {

// "$a2i1$": Argon2id 1.3 with 2 passes over 64 MiB (libsodium's interactive limits in
// 1.0.18), a 16-byte salt and a 24-byte hash. Fixed here rather than taken from libsodium,
// so a newer library cannot change what an existing field means.
constexpr std::string_view kMarker = "$a2i1$";
constexpr unsigned long long kPasses = 2;
constexpr size_t kMemory = size_t(64) << 20;
constexpr size_t kSaltBytes = 16;
constexpr size_t kHashBytes = 24;
// Base64 without padding: 22 characters for the salt, 32 for the hash; 60 with the marker.
constexpr size_t kSaltText = 22;
constexpr size_t kHashText = 32;
constexpr int kBase64 = sodium_base64_VARIANT_ORIGINAL_NO_PADDING;
static_assert(kSaltBytes == crypto_pwhash_SALTBYTES);
static_assert(kMarker.size() + kSaltText + kHashText == 60);

using Salt = std::array<unsigned char, kSaltBytes>;
using Hash = std::array<unsigned char, kHashBytes>;

void startSodium()
{
    if (sodium_init() < 0)
        throw PasswordError("the password library could not start");
}

Hash hashWithSalt(std::string_view password, const Salt &salt)
{
    Hash hash {};
    if (crypto_pwhash(hash.data(), hash.size(), password.data(), password.size(), salt.data(),
                      kPasses, kMemory, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw PasswordError("there is not enough memory to check the password");
    return hash;
}

template <size_t N> std::string toBase64(const std::array<unsigned char, N> &bytes)
{
    std::string text(sodium_base64_encoded_len(N, kBase64), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), N, kBase64);
    text.resize(text.size() - 1); // the terminating zero
    return text;
}

// Decodes exactly N bytes from text, or fails.
template <size_t N> bool fromBase64(std::string_view text, std::array<unsigned char, N> &bytes)
{
    size_t length = 0;
    const char *end = nullptr;
    return sodium_base642bin(bytes.data(), N, text.data(), text.size(), nullptr, &length, &end,
                             kBase64)
        == 0
        && length == N && end == text.data() + text.size();
}

bool splitField(std::string_view field, Salt &salt, Hash &hash)
{
    if (field.size() != kMarker.size() + kSaltText + kHashText || !field.starts_with(kMarker))
        return false;
    field.remove_prefix(kMarker.size());
    return fromBase64(field.substr(0, kSaltText), salt)
        && fromBase64(field.substr(kSaltText), hash);
}

} // namespace

std::string hashPassword(std::string_view password)
{
    startSodium();
    Salt salt {};
    randombytes_buf(salt.data(), salt.size());
    return std::string(kMarker) + toBase64(salt) + toBase64(hashWithSalt(password, salt));
}

bool isPasswordHash(std::string_view fieldText)
{
    startSodium();
    Salt salt {};
    Hash hash {};
    return splitField(fieldText, salt, hash);
}

bool passwordMatchesHash(std::string_view password, std::string_view fieldText)
{
    startSodium();
    Salt salt {};
    Hash stored {};
    if (!splitField(fieldText, salt, stored))
        return false;
    const Hash typed = hashWithSalt(password, salt);
    return sodium_memcmp(typed.data(), stored.data(), kHashBytes) == 0;
}

} // namespace kestrane
