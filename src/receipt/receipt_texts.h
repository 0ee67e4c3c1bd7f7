#pragma once
#include "receipt/receipt_layout.h"
#include "receipt/receipt_record.h"

class ReceiptLines;

// The free texts at the top and bottom of a receipt (`bontexte`). A text "." or "<LEER>" (any
// case) is a blank line, an empty one prints nothing. Header lines carry their font's size codes;
// footer lines stand behind the receipt's margin.
void AddHeaderTexts(const QList<ReceiptText>& texts, const ReceiptCodes& codes, ReceiptLines& lines);
void AddFooterTexts(const QList<ReceiptText>& texts, ReceiptLines& lines);
