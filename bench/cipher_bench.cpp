/*
 * Times three cipher routines on the same 84-character receipt value under a 32-byte key of 'k'
 * bytes: raw encryption with CRijndael, enciphering through EncipherReceiptValue with a CipherKey,
 * and decryption of a ciphertext made once beforehand.
 */
#include "cipher/receipt_value.h"
#include "cipher/rijndael.h"

#include <benchmark/benchmark.h>

namespace {

// A receipt value as the receipt header enciphers it for every sale (84 characters).
const QString kReceiptValue = "000000" "00001234" "20240305" "123045" "00001250" "00000000"
                              "00000000" "00000000" "00001250" "0000123450" "BAR   ";

void EncryptDataOfReceiptValue(benchmark::State& state)
{
    const QByteArray message = kReceiptValue.toLatin1();
    const QByteArray password(32, 'k');
    for (auto _ : state)
        benchmark::DoNotOptimize(CRijndael::EncryptData(message, password));
    // Lets the benchmark report throughput as well: 84 bytes are counted for each iteration.
    state.SetBytesProcessed(state.iterations() * message.size());
}
BENCHMARK(EncryptDataOfReceiptValue);

void EncipherReceiptValueAsHex(benchmark::State& state)
{
    const CipherKey key = CipherKey::fromBytes(QByteArray(32, 'k'));
    for (auto _ : state)
        benchmark::DoNotOptimize(EncipherReceiptValue(kReceiptValue, key));
}
BENCHMARK(EncipherReceiptValueAsHex);

void DecryptDataOfReceiptValue(benchmark::State& state)
{
    const QByteArray password(32, 'k');
    // The ciphertext is produced once outside the loop, so only decryption is timed.
    const QByteArray cipherText = CRijndael::EncryptData(kReceiptValue.toLatin1(), password).value;
    for (auto _ : state)
        benchmark::DoNotOptimize(CRijndael::DecryptData(cipherText, password));
}
BENCHMARK(DecryptDataOfReceiptValue);

}  // namespace

BENCHMARK_MAIN();
