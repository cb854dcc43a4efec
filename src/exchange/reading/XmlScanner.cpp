/*
 * Checks and reads UTF-8 XML arriving in pieces, calling the handler's Start, End and Text as it
 * goes, and gives up by throwing the private Decline whenever the input leaves the subset it
 * handles. Feed and Finish catch the Decline and remember it, so every later call returns false.
 * Feed places a construct cut off at the end of the previous piece (Carry) directly in front of
 * the new piece, or joins the two in Joined, and then calls Scan. Scan sends markup to Markup and
 * its helpers and character data to Content. The open elements form a stack: their names are
 * stored back to back in Names, with end offsets in NameEnds and local-name offsets in
 * LocalStarts. Attribute names and values are NUL-terminated by writing into the piece itself, so
 * the pieces must be writable.
 */
#include "exchange/reading/XmlScanner.h"

#include <array>
#include <cstring>
#include <string_view>

namespace tabrino {

namespace {

using Table = std::array<bool, 256>;

// Character data that needs no second look: printable ASCII but '<', '&', ']', and tab and LF.
constexpr Table TextPlain = [] {
    // Bytes 0x80 and above stay false so that Content checks them as UTF-8; CR and the other
    // control bytes stay false so that Content normalizes them or declines.
    Table t{};
    for (int c = 0x20; c < 0x80; ++c)
        t[size_t(c)] = c != '<' && c != '&' && c != ']';
    t['\t'] = t['\n'] = true;
    return t;
}();

// Attribute value bytes kept as they are.
constexpr Table ValuePlain = [] {
    // Tab, LF and CR are not plain here, because AttributeValue turns them into spaces; ']' is
    // plain, since "]]>" only matters in content.
    Table t{};
    for (int c = 0x20; c < 0x80; ++c)
        t[size_t(c)] = c != '<' && c != '&';
    return t;
}();

// ValuePlain without the quote that ends the value, so that one look-up per byte finds both.
constexpr Table ValuePlainIn(char quote) {
    Table t = ValuePlain;
    t[static_cast<unsigned char>(quote)] = false;
    return t;
}
constexpr Table ValueInDouble = ValuePlainIn('"');
constexpr Table ValueInSingle = ValuePlainIn('\'');

// ASCII names only; a name with other characters makes the scanner decline.
constexpr Table NameStart = [] {
    Table t{};
    for (int c = 'a'; c <= 'z'; ++c)
        t[size_t(c)] = t[size_t(c - 'a' + 'A')] = true;
    t['_'] = t[':'] = true;
    return t;
}();

// Names may go on with ASCII digits, '.' and '-' as well as the start characters.
constexpr Table NameChar = [] {
    Table t = NameStart;
    for (int c = '0'; c <= '9'; ++c)
        t[size_t(c)] = true;
    t['.'] = t['-'] = true;
    return t;
}();

// The four white-space characters of XML.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The length of the UTF-8 sequence of one XML character at p: 1 to 4, 0 when it is no valid
// character (bad UTF-8, a surrogate, U+FFFE, U+FFFF, a control character), -1 when `end` cuts it.
int CharLength(const char* cp, const char* ce) {
    // Example of the bounds: after E0 the second byte must be A0..BF, which rules out overlong
    // forms; after ED it must be 80..9F, which rules out surrogates; F0 needs 90.. and F4 allows
    // at most 8F, which keeps code points between U+10000 and U+10FFFF. A missing byte gives -1
    // before the remaining bytes are checked.
    const auto* p = reinterpret_cast<const unsigned char*>(cp);
    const auto* end = reinterpret_cast<const unsigned char*>(ce);
    const unsigned c = p[0];
    // Tab, LF, CR and 0x20..0x7F are characters; the other ASCII control bytes give 0.
    if (c < 0x80) return c >= 0x20 || c == '\t' || c == '\n' || c == '\r' ? 1 : 0;
    const auto next = [&](std::ptrdiff_t i, unsigned lo, unsigned hi) {
        if (p + i >= end) return -1;
        return p[i] >= lo && p[i] <= hi ? 1 : 0;
    };
    int ok = 0;
    // 0x80..0xBF are continuation bytes, and C0 and C1 could only start overlong two-byte forms.
    if (c < 0xC2) return 0;
    if (c < 0xE0) return (ok = next(1, 0x80, 0xBF)) <= 0 ? ok : 2;
    if (c < 0xF0) {
        const unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
        if ((ok = next(1, lo, hi)) <= 0) return ok;
        if ((ok = next(2, 0x80, 0xBF)) <= 0) return ok;
        if (c == 0xEF && p[1] == 0xBF && p[2] >= 0xBE) return 0; // U+FFFE, U+FFFF
        return 3;
    }
    if (c < 0xF5) {
        const unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
        if ((ok = next(1, lo, hi)) <= 0) return ok;
        if ((ok = next(2, 0x80, 0xBF)) <= 0) return ok;
        if ((ok = next(3, 0x80, 0xBF)) <= 0) return ok;
        return 4;
    }
    return 0;
}

// Callers pass only legal code points up to U+10FFFF. For example U+00E9 gives 0xC0|3 = C3 and
// then 0x80|0x29 = A9.
void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The longest reference read ("&#x" and leading zeros make longer ones legal, but workbooks do
// not write them; the scanner declines those).
constexpr std::ptrdiff_t MaxReference = 32;

// What a reference at p ('&') stands for: appended to `out`, and the position after its ';'.
// Null when `end` cuts it (and `final` is not set); declines when it is no reference that expat
// accepts without a document type.
template <class Decline>
const char* Reference(const char* p, const char* end, bool final, std::string& out) {
    // The ';' is looked for only within MaxReference bytes. When that window reaches the end of a
    // piece that is not the last, the reference may go on in the next piece, so the null result
    // makes the caller carry it from the '&'.
    const char* limit = end - p > MaxReference ? p + MaxReference : end;
    const auto* semi = static_cast<const char*>(std::memchr(p, ';', size_t(limit - p)));
    if (!semi) {
        if (limit == end && !final) return nullptr;
        throw Decline{};
    }
    // The name excludes the '&' and the ';'.
    const std::string_view name(p + 1, size_t(semi - p - 1));
    if (name == "lt") out += '<';
    else if (name == "gt") out += '>';
    else if (name == "amp") out += '&';
    else if (name == "quot") out += '"';
    else if (name == "apos") out += '\'';
    else if (name.size() >= 2 && name[0] == '#') {
        // Only a lowercase 'x' marks a hexadecimal reference.
        const bool hex = name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty()) throw Decline{};
        char32_t value = 0;
        for (const char d : digits) {
            unsigned v = 0;
            if (d >= '0' && d <= '9') v = unsigned(d - '0');
            else if (hex && d >= 'a' && d <= 'f') v = unsigned(d - 'a' + 10);
            else if (hex && d >= 'A' && d <= 'F') v = unsigned(d - 'A' + 10);
            else throw Decline{};
            value = value * (hex ? 16 : 10) + v;
            // The check after every digit keeps the value from wrapping. "&#1114112;" is 0x110000
            // and declines.
            if (value > 0x10FFFF) throw Decline{};
        }
        // Only code points that XML allows as characters are accepted: tab, LF, CR, and the ranges
        // without other controls, surrogates, U+FFFE and U+FFFF.
        const bool legal = value == 0x9 || value == 0xA || value == 0xD ||
                           (value >= 0x20 && value <= 0xD7FF) ||
                           (value >= 0xE000 && value <= 0xFFFD) || value >= 0x10000;
        if (!legal) throw Decline{};
        AppendUtf8(value, out);
    } else {
        throw Decline{};
    }
    return semi + 1;
}

// Whether n bytes are equal; names are short, so this beats a call to memcmp.
bool SameBytes(const char* a, const char* b, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Constructs longer than this (a start tag, a CDATA section) are left to expat.
constexpr size_t MaxCarry = 16u << 20;

} // namespace

// When the carried bytes fit into the headroom, they are copied just before `data`, which joins
// the construct to the piece without allocating. Carry is cleared before Scan because Scan may
// fill it again with a new cut at the end of this piece.
bool XmlScanner::Feed(char* data, std::size_t size, std::size_t headroom) {
    if (Declined) return false;
    try {
        if (Carry.empty()) {
            Scan(data, data + size, false);
        } else if (Carry.size() <= headroom) {
            char* begin = data - Carry.size();
            std::memcpy(begin, Carry.data(), Carry.size());
            Carry.clear();
            Scan(begin, data + size, false);
        } else {
            Joined.assign(Carry);
            Joined.append(data, size);
            Carry.clear();
            Scan(Joined.data(), Joined.data() + Joined.size(), false);
        }
        // A cut construct longer than MaxCarry declines rather than letting Carry grow without
        // limit.
        if (Carry.size() > MaxCarry) throw Decline{};
        return true;
    } catch (const Decline&) {
        Declined = true;
        return false;
    }
}

// Carry is moved into a local string because Scan may assign Carry again. With `final` set, any
// construct that is still cut declines, and the result is true only for a complete document with
// its root closed.
bool XmlScanner::Finish() {
    if (Declined) return false;
    try {
        std::string last = std::move(Carry);
        Carry.clear();
        Scan(last.data(), last.data() + last.size(), true);
        return Carry.empty() && RootClosed && NameEnds.empty();
    } catch (const Decline&) {
        Declined = true;
        return false;
    }
}

// Each pass of the loop reads one construct, or one run of text or white space, and advances p
// past it.
void XmlScanner::Scan(char* p, char* end, bool final) {
    while (p < end) {
        if (*p == '<') {
            char* next = Markup(p, end);
            // Null means the piece ended inside the markup: it is carried into the next piece, and
            // at the end of the document it declines.
            if (!next) {
                if (final) throw Decline{};
                Carry.assign(p, end);
                return;
            }
            p = next;
        } else if (NameEnds.empty()) {
            // Before and after the root element: white space only.
            while (p < end && IsSpace(*p))
                ++p;
            if (p < end && *p != '<') throw Decline{};
        } else {
            // Content stops at '<', at the end, or in front of something the piece cut; only the
            // last case leaves p on another byte.
            p = Content(p, end, final);
            if (p < end && *p != '<') {
                // A reference, a CR or a UTF-8 sequence cut by the end of the piece.
                if (final) throw Decline{};
                Carry.assign(p, end);
                return;
            }
        }
        // Anything read, including white space before the root, clears AtStart, so "<?" is
        // accepted only as the very first bytes, and a leading byte-order mark declines as text
        // outside the root.
        AtStart = false;
    }
}

// Empty runs are skipped, so the handler never gets a text of length zero.
void XmlScanner::EmitText(const char* p, const char* end) {
    if (p < end) Handler.Text(p, int(end - p));
}

// Collects unchanged bytes into one run and emits it with a single Text call. The run is broken
// only at a CR or a reference, so that the events keep document order.
char* XmlScanner::Content(char* p, char* end, bool final) {
    char* run = p;
    while (p < end) {
        const auto c = static_cast<unsigned char>(*p);
        if (TextPlain[c]) {
            ++p;
            continue;
        }
        if (c == '<') break;
        // A UTF-8 sequence cut by the end of a piece that is not the last stops the run, and Scan
        // carries the sequence; an invalid sequence declines.
        if (c >= 0x80) {
            const int n = CharLength(p, end);
            if (n > 0) {
                p += n;
                continue;
            }
            if (n < 0 && !final) break;
            throw Decline{};
        }
        if (c == ']') {
            // Whether "]]>" starts here needs two more bytes. With fewer left, the ']' is carried
            // unless this is the last piece.
            if (end - p < 3) {
                if (!final) break;
                ++p; // "]" or "]]" at the very end: the missing root end declines later
                continue;
            }
            if (p[1] == ']' && p[2] == '>') throw Decline{};
            ++p;
            continue;
        }
        // Both CR LF and a lone CR become a single "\n" sent as its own Text, for example "a\r\nb"
        // gives "a", "\n", "b". A CR at the end of a piece that is not the last is carried,
        // because its LF may start the next piece.
        if (c == '\r') {
            if (p + 1 == end && !final) break;
            EmitText(run, p);
            Handler.Text("\n", 1);
            p += p + 1 < end && p[1] == '\n' ? 2 : 1;
            run = p;
            continue;
        }
        // The pending run is emitted before the decoded character so that the order is kept. A
        // null result returns p at the '&', and Scan carries from there.
        if (c == '&') {
            EmitText(run, p);
            Decoded.clear();
            const char* next = Reference<Decline>(p, end, final, Decoded);
            if (!next) return p;
            EmitText(Decoded.data(), Decoded.data() + Decoded.size());
            // Turns the const position returned by Reference back into a writable one in the same
            // buffer.
            p = run = p + (next - p);
            continue;
        }
        throw Decline{}; // a control character
    }
    EmitText(run, p);
    return p;
}

char* XmlScanner::Markup(char* p, char* end) {
    // A lone '<' cannot be classified yet, so it is carried.
    if (end - p < 2) return nullptr;
    switch (p[1]) {
    case '/':
        return EndTag(p, end);
    case '?':
        // The XML declaration is the only processing instruction accepted, and only at the very
        // start.
        if (!AtStart) throw Decline{};
        return Declaration(p, end);
    case '!': {
        static constexpr std::string_view Open = "<![CDATA[";
        // Inside the root, only CDATA may follow "<!", and outside it nothing may; a document type
        // or a comment differs within the bytes compared and declines at once. A cut but still
        // matching "<![CD" returns null until all nine bytes are present.
        if (NameEnds.empty()) throw Decline{};
        const std::string_view start(p, size_t(std::min<std::ptrdiff_t>(end - p, 9)));
        if (Open.substr(0, start.size()) != start) throw Decline{};
        if (start.size() < Open.size()) return nullptr;
        return Cdata(p, end);
    }
    default:
        return StartTag(p, end);
    }
}

char* XmlScanner::StartTag(char* p, char* end) {
    char* q = p + 1;
    if (!NameStart[static_cast<unsigned char>(*q)]) throw Decline{};
    const char* nameBegin = q;
    const char* colon = nullptr; // the name's last colon
    while (q < end && NameChar[static_cast<unsigned char>(*q)]) {
        if (*q == ':') colon = q;
        ++q;
    }
    // The name reaches the end of the piece and may go on in the next one, so the tag is carried;
    // each later null return is carried for the same reason.
    if (q == end) return nullptr;
    const std::string_view name(nameBegin, size_t(q - nameBegin));
    Scratch.clear();
    Found.clear();
    bool empty = false;
    // One bit per attribute name, from a few of its bytes: a name whose bit is already set is
    // compared with the others (rarely, instead of always).
    std::uint64_t seen = 0;
    for (;;) {
        const char* space = q;
        while (q < end && IsSpace(*q))
            ++q;
        if (q == end) return nullptr;
        if (*q == '>') {
            ++q;
            break;
        }
        if (*q == '/') {
            if (q + 1 == end) return nullptr;
            if (q[1] != '>') throw Decline{};
            empty = true;
            q += 2;
            break;
        }
        // An attribute must follow white space: in `<a b="1"c="2">` the 'c' declines, and so does
        // a '=' directly after the element name.
        if (q == space || !NameStart[static_cast<unsigned char>(*q)]) throw Decline{};
        Attribute a;
        a.Name = q;
        while (q < end && NameChar[static_cast<unsigned char>(*q)])
            ++q;
        a.NameEnd = q;
        while (q < end && IsSpace(*q))
            ++q;
        if (q == end) return nullptr;
        if (*q != '=') throw Decline{};
        ++q;
        while (q < end && IsSpace(*q))
            ++q;
        if (q == end) return nullptr;
        const char quote = *q;
        if (quote != '"' && quote != '\'') throw Decline{};
        ++q;
        // A value of plain characters is used where it lies, ended by a NUL over its closing
        // quote; others are normalized into Scratch. Plain values (nearly all) are read in one
        // pass that also finds the closing quote.
        char* v = q;
        const Table& plain = quote == '"' ? ValueInDouble : ValueInSingle;
        while (v < end && plain[static_cast<unsigned char>(*v)])
            ++v;
        char* close = v;
        // The fast pass stopped on a byte that is not plain (a reference, a tab, non-ASCII or
        // '<'), or at the end. memchr then finds the closing quote, and AttributeValue checks the
        // bytes in between.
        if (v == end || *v != quote) {
            close = static_cast<char*>(std::memchr(v, quote, size_t(end - v)));
            if (!close) return nullptr;
        }
        // The bit comes from the first, middle and last byte and the length. For "r" it is 114 +
        // 342 + 570 + 7 = 1033, and 1033 & 63 = 9. Different names may share a bit, which only
        // costs the full comparison.
        const size_t length = size_t(a.NameEnd - a.Name);
        const unsigned sign = unsigned(a.Name[0]) + 3u * unsigned(a.Name[length / 2]) +
                              5u * unsigned(a.Name[length - 1]) + 7u * unsigned(length);
        const std::uint64_t bit = std::uint64_t(1) << (sign & 63);
        if (seen & bit) {
            for (const Attribute& other : Found)
                if (size_t(other.NameEnd - other.Name) == length &&
                    SameBytes(other.Name, a.Name, length))
                    throw Decline{};
        }
        seen |= bit;
        // v == close means every byte was plain, so the value can stay where it lies.
        if (v == close) {
            a.Value = q;
            a.ValueEnd = close;
        } else {
            // An offset is stored rather than a pointer, because Scratch may reallocate as later
            // values are appended; the pointers are taken only once the tag is complete.
            a.ScratchAt = Scratch.size();
            AttributeValue(q, close);
            Scratch += '\0';
        }
        Found.push_back(a);
        q = close + 1;
    }
    if (NameEnds.empty() && RootClosed) throw Decline{}; // a second root element
    // The tag is read: its names and values are ended in place.
    Attributes.clear();
    for (const Attribute& a : Found) {
        a.NameEnd[0] = '\0';
        Attributes.push_back(a.Name);
        if (a.Value) {
            a.ValueEnd[0] = '\0';
            Attributes.push_back(a.Value);
        } else {
            Attributes.push_back(Scratch.data() + a.ScratchAt);
        }
    }
    // The null pointer ends the array, in the form that XmlAttribute walks.
    Attributes.push_back(nullptr);
    const std::string_view local = colon ? name.substr(size_t(colon + 1 - nameBegin)) : name;
    Handler.Start(local, Attributes.data());
    // An empty-element tag gives Start and End at once and never goes onto the stack.
    if (empty) {
        Handler.End(local);
        if (NameEnds.empty()) RootClosed = true;
    } else {
        // The full qualified name is pushed, so an end tag must repeat the prefix too.
        Names.append(name);
        NameEnds.push_back(std::uint32_t(Names.size()));
        LocalStarts.push_back(std::uint32_t(colon ? colon + 1 - nameBegin : 0));
    }
    return q;
}

// The value lies entirely within the tag, so references are read with `final` set, and a reference
// without its ';' declines. A character reference such as "&#10;" appends a real LF, while a
// literal tab, LF, CR or CR LF becomes a single space.
void XmlScanner::AttributeValue(const char* p, const char* end) {
    while (p < end) {
        const char* run = p;
        while (p < end && ValuePlain[static_cast<unsigned char>(*p)])
            ++p;
        Scratch.append(run, size_t(p - run));
        if (p == end) break;
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x80) {
            const int n = CharLength(p, end);
            if (n <= 0) throw Decline{};
            Scratch.append(p, size_t(n));
            p += n;
        } else if (c == '&') {
            p = Reference<Decline>(p, end, true, Scratch);
        } else if (c == '\t' || c == '\n') {
            Scratch += ' ';
            ++p;
        } else if (c == '\r') {
            Scratch += ' ';
            p += p + 1 < end && p[1] == '\n' ? 2 : 1;
        } else {
            throw Decline{}; // '<' or a control character
        }
    }
}

// An end tag with an empty name, such as "</>", never equals the innermost name and declines.
char* XmlScanner::EndTag(char* p, char* end) {
    char* q = p + 2;
    if (q == end) return nullptr;
    const char* nameBegin = q;
    while (q < end && NameChar[static_cast<unsigned char>(*q)])
        ++q;
    const std::string_view name(nameBegin, size_t(q - nameBegin));
    while (q < end && IsSpace(*q))
        ++q;
    if (q == end) return nullptr;
    if (*q != '>' || NameEnds.empty()) throw Decline{};
    // The innermost name starts where the one below it ends, or at 0 when it is the only open
    // element.
    const std::uint32_t begin = NameEnds.size() > 1 ? NameEnds[NameEnds.size() - 2] : 0;
    if (Names.size() - begin != name.size() ||
        !SameBytes(Names.data() + begin, nameBegin, name.size()))
        throw Decline{};
    Names.resize(begin);
    NameEnds.pop_back();
    const std::uint32_t local = LocalStarts.back();
    LocalStarts.pop_back();
    Handler.End(name.substr(local));
    if (NameEnds.empty()) RootClosed = true;
    return q + 1;
}

// Markup has already checked the nine bytes of "<![CDATA[". The whole section up to "]]>" must be
// in hand, otherwise it is carried. Because the check stops at the "]]>", a sequence cut there
// gives -1 and declines.
char* XmlScanner::Cdata(char* p, char* end) {
    char* begin = p + 9;
    const size_t close = std::string_view(begin, size_t(end - begin)).find("]]>");
    if (close == std::string_view::npos) return nullptr;
    char* stop = begin + close;
    const char* run = begin;
    for (const char* q = begin; q < stop;) {
        const int n = CharLength(q, stop);
        if (n <= 0) throw Decline{};
        // CR and CR LF become "\n", as in Content.
        if (*q == '\r') {
            EmitText(run, q);
            Handler.Text("\n", 1);
            q += q + 1 < stop && q[1] == '\n' ? 2 : 1;
            run = q;
            continue;
        }
        q += n;
    }
    EmitText(run, stop);
    return stop + 3;
}

// The declaration must be "xml", then version "1.0", then an optional UTF-8 encoding, then an
// optional standalone "yes" or "no", in that order. For example "<?xml-stylesheet" fails because
// "version" must follow white space.
char* XmlScanner::Declaration(char* p, char* end) {
    const size_t close = std::string_view(p, size_t(end - p)).find("?>", 2);
    if (close == std::string_view::npos) return nullptr;
    std::string_view d(p + 2, close - 2);
    const auto space = [&] {
        size_t n = 0;
        while (n < d.size() && IsSpace(d[n]))
            ++n;
        d.remove_prefix(n);
        return n > 0;
    };
    // One pseudo-attribute: white space, the name, '=', a quoted value.
    const auto attribute = [&](std::string_view name, std::string_view& value) {
        std::string_view before = d;
        if (!space() || d.substr(0, name.size()) != name) {
            d = before;
            return false;
        }
        d.remove_prefix(name.size());
        space();
        if (d.empty() || d[0] != '=') throw Decline{};
        d.remove_prefix(1);
        space();
        if (d.empty() || (d[0] != '"' && d[0] != '\'')) throw Decline{};
        const size_t q = d.find(d[0], 1);
        if (q == std::string_view::npos) throw Decline{};
        value = d.substr(1, q - 1);
        d.remove_prefix(q + 1);
        return true;
    };
    if (d.substr(0, 3) != "xml") throw Decline{};
    d.remove_prefix(3);
    std::string_view version, encoding, standalone;
    if (!attribute("version", version) || version != "1.0") throw Decline{};
    if (attribute("encoding", encoding)) {
        if (encoding.size() != 5) throw Decline{};
        for (size_t i = 0; i < 5; ++i)
            if ((encoding[i] | (i < 3 ? 0x20 : 0)) != "utf-8"[i]) throw Decline{};
    }
    if (attribute("standalone", standalone) && standalone != "yes" && standalone != "no")
        throw Decline{};
    space();
    if (!d.empty()) throw Decline{};
    return p + close + 2;
}

// The sink returns false once the scanner has declined; the caller then reads the member again
// with expat.
bool ScanXmlMember(ZipReader& zip, const QString& member, XmlHandler& handler) {
    XmlScanner scanner(handler);
    bool declined = false;
    zip.Read(member, [&](char* data, std::size_t size) {
        declined = !scanner.Feed(data, size, ZipReader::Headroom);
        return !declined;
    });
    return !declined && scanner.Finish();
}

// Each piece is copied after Headroom writable bytes so that Feed can put a short carry in front
// of it, and longer carries go through Joined. For example 10 bytes with piece 4 are fed as 4, 4
// and 2 bytes. A piece of 0 is raised to 1.
bool ScanXml(const QByteArray& bytes, XmlHandler& handler, std::size_t piece) {
    constexpr size_t Headroom = 64;
    piece = std::max<std::size_t>(piece, 1);
    std::vector<char> buffer(Headroom + piece);
    XmlScanner scanner(handler);
    for (qsizetype at = 0; at < bytes.size(); at += qsizetype(piece)) {
        const size_t n = std::min<size_t>(piece, size_t(bytes.size() - at));
        std::memcpy(buffer.data() + Headroom, bytes.constData() + at, n);
        if (!scanner.Feed(buffer.data() + Headroom, n, Headroom)) return false;
    }
    return scanner.Finish();
}

} // namespace tabrino
