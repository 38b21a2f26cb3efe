/* Prints how Windows converts the legacy pages Ondrel supports. Built with
 * mingw-w64 and run under wine (see run_reference.sh); the output is the
 * reference that compare.py checks Ondrel against.
 *
 * dump_windows.exe OUT decode: MultiByteToWideChar(cp, 0, ...) of every
 *   1-byte input and every 2-byte input that starts with a lead byte.
 *   Lines, all hex: "<cp> <input bytes> <output UTF-16 units>", e.g.
 *   "1252 81 0081", "932 8140 3000", "932 81 30FB" (lead byte at the end).
 *   "<cp> lead <byte>" lists each byte IsDBCSLeadByteEx accepts.
 * dump_windows.exe OUT encode: WideCharToMultiByte(cp, 0, ...) of every
 *   UTF-16 code unit but the surrogates, and of one surrogate pair:
 *   "<cp> <units> <output bytes>".
 */
#include <stdio.h>
#include <string.h>
#include <windows.h>

static const UINT kPages[] = {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 932, 936, 949, 950};

static void Dump(FILE* out, UINT cp, const unsigned char* bytes, int n) {
    WCHAR units[16];
    int count = MultiByteToWideChar(cp, 0, (const char*)bytes, n, units, 16);
    fprintf(out, "%u ", cp);
    for (int i = 0; i < n; ++i) fprintf(out, "%02X", bytes[i]);
    fputc(' ', out);
    if (count <= 0) fprintf(out, "ERROR%lu", (unsigned long)GetLastError());
    for (int i = 0; i < count; ++i) fprintf(out, "%s%04X", i ? "," : "", units[i]);
    fputc('\n', out);
}

static void DumpEncoding(FILE* out, UINT cp, const WCHAR* units, int n) {
    char bytes[16];
    int count = WideCharToMultiByte(cp, 0, units, n, bytes, 16, NULL, NULL);
    fprintf(out, "%u ", cp);
    for (int i = 0; i < n; ++i) fprintf(out, "%s%04X", i ? "," : "", units[i]);
    fputc(' ', out);
    if (count <= 0) fprintf(out, "ERROR%lu", (unsigned long)GetLastError());
    for (int i = 0; i < count; ++i) fprintf(out, "%02X", (unsigned char)bytes[i]);
    fputc('\n', out);
}

static void Encode(FILE* out) {
    for (size_t p = 0; p < sizeof kPages / sizeof kPages[0]; ++p) {
        for (unsigned u = 0; u < 0x10000; ++u) {
            if (u >= 0xD800 && u <= 0xDFFF) continue;
            WCHAR unit = (WCHAR)u;
            DumpEncoding(out, kPages[p], &unit, 1);
        }
        const WCHAR pair[2] = {0xD83D, 0xDE00};
        DumpEncoding(out, kPages[p], pair, 2);
    }
}

static void Decode(FILE* out) {
    for (size_t p = 0; p < sizeof kPages / sizeof kPages[0]; ++p) {
        UINT cp = kPages[p];
        CPINFO info;
        if (!GetCPInfo(cp, &info)) {
            fprintf(out, "%u missing\n", cp);
            continue;
        }
        fprintf(out, "%u info maxchar=%u default=%02X%02X\n", cp, info.MaxCharSize, info.DefaultChar[0],
                info.DefaultChar[1]);
        for (int b = 0; b < 256; ++b)
            if (IsDBCSLeadByteEx(cp, (BYTE)b)) fprintf(out, "%u lead %02X\n", cp, b);
        for (int b = 0; b < 256; ++b) {
            unsigned char one[1] = {(unsigned char)b};
            Dump(out, cp, one, 1);
        }
        for (int lead = 0; lead < 256; ++lead) {
            if (!IsDBCSLeadByteEx(cp, (BYTE)lead)) continue;
            for (int trail = 0; trail < 256; ++trail) {
                unsigned char two[2] = {(unsigned char)lead, (unsigned char)trail};
                Dump(out, cp, two, 2);
            }
        }
    }
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: dump_windows.exe OUT decode|encode\n");
        return 2;
    }
    FILE* out = fopen(argv[1], "w");
    if (!out) return 1;
    if (strcmp(argv[2], "encode") == 0)
        Encode(out);
    else
        Decode(out);
    fclose(out);
    return 0;
}
