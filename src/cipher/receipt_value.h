#pragma once
#include "cipher/cipher_key.h"
#include "cipher/cipher_result.h"

#include <QString>

// The stored, enciphered form of a receipt value (the receipt header's check value): the text
// as ANSI bytes (ToAnsi), enciphered with CRijndael::EncryptData under the receipt key and
// written as HexText, two upper-case digits per byte. Same text and key, same result.
CipherResult<QString> EncipherReceiptValue(const QString& text, const CipherKey& key);
