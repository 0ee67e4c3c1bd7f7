/*
 * Rejects an invalid key, turns the text into ANSI bytes, enciphers them under the key bytes and
 * returns the result as hex, passing cipher errors through unchanged.
 */
#include "cipher/receipt_value.h"

#include "cipher/rijndael.h"
#include "platform/ansi_text.h"
#include "common/check_codes.h"

CipherResult<QString> EncipherReceiptValue(const QString& text, const CipherKey& key)
{
    if (!key.isValid())
        return CipherResult<QString>::failure(QStringLiteral("Chiffre: kein gültiger Belegschlüssel."));
    auto enciphered = CRijndael::EncryptData(ToAnsi(text), key.bytes());
    if (!enciphered)
        return CipherResult<QString>::failure(enciphered.errorText);
    return CipherResult<QString>::success(HexText(enciphered.value));
}
