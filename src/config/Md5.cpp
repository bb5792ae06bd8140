/*
 * Computes MD5 through OpenSSL's EVP interface and spells the digest in hexadecimal; the text
 * overload views its characters as bytes and uses the other.
 */
#include "config/Md5.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

std::string Md5Hex(std::span<const uint8_t> bytes)
{
    // The deleter frees the context on the throwing path too.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest, &size) != 1)
        throw std::runtime_error("MD5 digest failed");
    static constexpr char hex[] = "0123456789abcdef";
    std::string text(size * 2, '0');
    for (unsigned int i = 0; i < size; ++i)
    {
        // The high half of the byte comes first: 0xA7 becomes "a7".
        text[2 * i] = hex[digest[i] >> 4];
        text[2 * i + 1] = hex[digest[i] & 0x0F];
    }
    return text;
}

std::string Md5Hex(std::string_view text)
{
    return Md5Hex(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}
