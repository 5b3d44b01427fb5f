#pragma once
// A password kept as a slow, salted hash in the header's 60-character password field:
// a marker that names the scheme with its fixed settings (Argon2id at libsodium's
// interactive limits), then the salt and the hash in base64. Only the check needs it.
#include <stdexcept>
#include <string>
#include <string_view>

namespace kestrane {

// The hash could not be made (libsodium failed to start, or memory ran out).
class PasswordError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The field text for a password (Windows-1252 bytes), 60 characters long, with a fresh salt.
// Throws PasswordError.
std::string hashPassword(std::string_view password);

// True when a field text is a hash that hashPassword made; anything else in a field is a
// password that an older file keeps in the clear.
bool isPasswordHash(std::string_view fieldText);

// True when fieldText is the hash of password. Throws PasswordError.
bool passwordMatchesHash(std::string_view password, std::string_view fieldText);

} // namespace kestrane
