// The catalogue and reason exports with arbitrary codes, unit flags, buffer
// sizes, null pointers and incoming MXCSR values. A text call either copies
// its text with the NUL and stores its length, or (buffer too small) writes
// nothing and still stores the length it needs, or (code outside the
// catalogue, text NULL with a size) writes nothing at all; every call but
// wetgas_last_reason and wetgas_reason_text records its reason, and those
// two leave the record as it was.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_input.hpp"
#include "wetgas.h"

namespace {

constexpr unsigned char fill_byte = 0xA5;
constexpr std::size_t buffer_size = std::size_t{2} * WETGAS_TEXT_SIZE;
constexpr std::size_t length_unset = 0xDEADBEEF;

int reason_now() {
    int r = -1;
    if (wetgas_last_reason(&r) != 0) fuzz::fail("wetgas_last_reason refused its pointer", "");
    return r;
}

// After a call: the default environment, and a reason for exactly the
// failures.
void check_frame(int rc, const std::string& call) {
    if (_mm_getcsr() != 0x1F80u) fuzz::fail("MXCSR after the call is not 0x1F80", call);
    if (rc != 0 && rc != 1) fuzz::fail("result code other than 0 or 1", call);
    if (const char* what = fuzz::broken_reason(rc)) fuzz::fail(what, call);
}

enum class text_call { name, description, unit, reason };

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::input in(data, size);
    const int which = in.byte() % 6;
    const unsigned int csr = in.hostile_mxcsr();
    // A record to start from: a success or a refusal of wetgas_const.
    double constant = 0;
    wetgas_const(in.code(WETGAS_CONST_COUNT), 0, &constant);
    const int reason_before = reason_now();

    if (which == 4) {  // the inputs of a pair
        const int pair = in.code(WETGAS_PAIR_COUNT);
        const std::uint8_t nulls = in.byte() % 4;
        int a = -7, b = -7;
        _mm_setcsr(csr);
        const int rc = wetgas_pair_inputs(pair, nulls & 1 ? nullptr : &a, nulls & 2 ? nullptr : &b);
        const std::string call = fuzz::format_call("wetgas_pair_inputs(%d, %s, %s) with MXCSR 0x%X",
                                                   pair, nulls & 1 ? "NULL" : "&a",
                                                   nulls & 2 ? "NULL" : "&b", csr);
        check_frame(rc, call);
        const bool valid = pair >= 0 && pair < WETGAS_PAIR_COUNT;
        if (rc != (valid && nulls == 0 ? 0 : 1)) fuzz::fail("pair inputs refused or given wrongly", call);
        if (rc == 0) {
            if (a < 0 || a >= WETGAS_PROPERTY_COUNT || b < 0 || b >= WETGAS_PROPERTY_COUNT || a == b)
                fuzz::fail("pair inputs outside the properties", call);
        } else if (a != -7 || b != -7) {
            fuzz::fail("pair inputs written on failure", call);
        }
        return 0;
    }
    if (which == 5) {  // the counts
        const bool null = in.byte() & 1;
        int properties = -7, pairs = -7;
        _mm_setcsr(csr);
        const int rc = wetgas_property_count(null ? nullptr : &properties);
        check_frame(rc, "wetgas_property_count");
        _mm_setcsr(csr);
        const int rc2 = wetgas_pair_count(null ? nullptr : &pairs);
        check_frame(rc2, "wetgas_pair_count");
        if (null ? (rc != 1 || rc2 != 1 || properties != -7 || pairs != -7)
                 : (rc != 0 || rc2 != 0 || properties != WETGAS_PROPERTY_COUNT ||
                    pairs != WETGAS_PAIR_COUNT))
            fuzz::fail("counts refused or given wrongly", null ? "with NULL" : "");
        return 0;
    }

    const auto kind = static_cast<text_call>(which);
    const int code = kind == text_call::reason ? in.code(WETGAS_REASON_LIQUID_RANGE + 1)
                                               : in.code(WETGAS_PROPERTY_COUNT);
    const int units = in.units();
    // The buffer's size as the caller declares it: around the lengths of the
    // texts, sometimes any value; the buffer itself is always large enough
    // for the longest text.
    const std::uint8_t how = in.byte();
    const std::size_t declared =
        how < 240 ? how % (WETGAS_TEXT_SIZE + 8) : static_cast<std::size_t>(in.bits(8));
    const std::uint8_t nulls = in.byte() % 4;
    const bool null_text = nulls & 1, null_length = nulls & 2;
    unsigned char buffer[buffer_size];
    std::memset(buffer, fill_byte, sizeof buffer);
    char* text = null_text ? nullptr : reinterpret_cast<char*>(buffer);
    std::size_t length = length_unset;
    std::size_t* length_p = null_length ? nullptr : &length;

    const auto call_with = [&](char* t, std::size_t n, std::size_t* l) {
        switch (kind) {
            case text_call::name: return wetgas_property_name(code, t, n, l);
            case text_call::description: return wetgas_property_description(code, t, n, l);
            case text_call::unit: return wetgas_property_unit(code, units, t, n, l);
            case text_call::reason: break;
        }
        return wetgas_reason_text(code, t, n, l);
    };
    const char* names[] = {"wetgas_property_name", "wetgas_property_description",
                           "wetgas_property_unit", "wetgas_reason_text"};
    const std::string call = fuzz::format_call("%s(%d, %s, %zu, %s), units %d, with MXCSR 0x%X",
                                               names[which], code, null_text ? "NULL" : "text",
                                               declared, null_length ? "NULL" : "&length", units, csr);
    _mm_setcsr(csr);
    const int rc = call_with(text, declared, length_p);
    if (_mm_getcsr() != 0x1F80u) fuzz::fail("MXCSR after the call is not 0x1F80", call);
    if (rc != 0 && rc != 1) fuzz::fail("result code other than 0 or 1", call);
    const int reason_after = reason_now();
    if (kind == text_call::reason) {
        if (reason_after != reason_before) fuzz::fail("wetgas_reason_text changed the record", call);
    } else if (const char* what = fuzz::broken_reason(rc)) {
        fuzz::fail(what, call);
    }

    // The text itself, from a call with room for it.
    char full[WETGAS_TEXT_SIZE];
    std::size_t full_length = length_unset;
    const int rc_full = call_with(full, sizeof full, &full_length);
    const bool known = rc_full == 0;
    if (kind != text_call::reason && known != (code >= 0 && code < WETGAS_PROPERTY_COUNT))
        fuzz::fail("a property code answered or refused wrongly", call);
    if (kind == text_call::reason && code >= 0 && code <= WETGAS_REASON_LIQUID_RANGE && !known)
        fuzz::fail("a reason of the header without its sentence", call);
    if (kind == text_call::reason && code < 0 && known) fuzz::fail("a negative reason answered", call);
    if (known && (full_length == 0 || full_length >= WETGAS_TEXT_SIZE ||
                  std::strlen(full) != full_length))
        fuzz::fail("a text empty, too long for WETGAS_TEXT_SIZE or of another length", call);

    const bool fits = known && text != nullptr && declared > full_length;
    if (rc != (fits ? 0 : 1)) fuzz::fail("text copied or refused wrongly", call);
    // What was written: the text and its NUL when it fits, nothing else.
    for (std::size_t i = 0; i < sizeof buffer; ++i) {
        const bool in_text = fits && i <= full_length;
        const unsigned char want =
            in_text ? static_cast<unsigned char>(i < full_length ? full[i] : '\0') : fill_byte;
        if (buffer[i] != want) fuzz::fail("the buffer holds other bytes than the text and its NUL", call);
    }
    // The length: stored when the code is known and the call is not refused
    // for a null text with a size.
    // The reason a catalogue call records: none, or why it refused.
    if (kind != text_call::reason) {
        const int want = !known ? WETGAS_REASON_PROPERTY_CODE
                         : fits ? WETGAS_REASON_NONE
                         : text == nullptr && declared != 0 ? WETGAS_REASON_NULL_POINTER
                                                            : WETGAS_REASON_TEXT_SIZE;
        if (reason_after != want) fuzz::fail("the call recorded another reason", call);
    }
    const bool length_stored = known && !(text == nullptr && declared != 0);
    if (!null_length && length != (length_stored ? full_length : length_unset))
        fuzz::fail("length stored wrongly", call);
    return 0;
}
