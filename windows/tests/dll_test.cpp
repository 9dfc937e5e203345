// wetgas.dll as a Windows host sees it: loaded with LoadLibrary, its exports
// looked up by name and by ordinal, and called through plain function
// pointers, so the arguments cross the boundary in the x64 calling
// convention exactly as they do from a spreadsheet or another language.
#include <windows.h>
#include <xmmintrin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "interface/edge_cases.hpp"
#include "wetgas.h"

namespace {

using const_fn = decltype(&wetgas_const);
using eval_fn = decltype(&wetgas_eval);
using eval_str_fn = decltype(&wetgas_eval_str);
using altitude_fn = decltype(&wetgas_pz);
using batch_fn = decltype(&wetgas_eval_batch);
using count_fn = decltype(&wetgas_property_count);
using text_fn = decltype(&wetgas_property_name);
using unit_fn = decltype(&wetgas_property_unit);
using inputs_fn = decltype(&wetgas_pair_inputs);
using process_fn = decltype(&wetgas_process);
using coil_fn = decltype(&wetgas_coil);
using mix_fn = decltype(&wetgas_mix);
using recovery_fn = decltype(&wetgas_recovery);
using last_reason_fn = decltype(&wetgas_last_reason);
using reason_text_fn = decltype(&wetgas_reason_text);

// One row ties an export's name to its fixed ordinal. The same rows drive the loader lookups, the
// walk of the raw export table and the comparison with the VBA module.
struct export_entry {
    const char* name;
    // WORD because an ordinal is 16 bits wide, both in the export table and in what
    // MAKEINTRESOURCEA packs.
    WORD ordinal;
};

// The complete export table: hosts that bind by ordinal rely on the numbers.
const export_entry expected_exports[] = {
    {"wetgas_const", 1}, {"wetgas_eval", 2}, {"wetgas_eval_str", 3},
    {"wetgas_pz", 4},    {"wetgas_tz", 5},   {"wetgas_eval_batch", 6},
    {"wetgas_property_count", 7}, {"wetgas_pair_count", 8}, {"wetgas_property_name", 9},
    {"wetgas_property_description", 10}, {"wetgas_property_unit", 11},
    {"wetgas_pair_inputs", 12},
    {"wetgas_process", 13}, {"wetgas_coil", 14}, {"wetgas_mix", 15}, {"wetgas_recovery", 16},
    {"wetgas_last_reason", 17}, {"wetgas_reason_text", 18},
    {"wetgas_process_output_count", 19}, {"wetgas_process_output_name", 20},
    {"wetgas_process_output_description", 21}, {"wetgas_process_output_unit", 22},
    {"wetgas_property_datum", 23}, {"wetgas_eval_datum", 24}, {"wetgas_eval_str_datum", 25},
    {"wetgas_eval_batch_datum", 26}, {"wetgas_process_datum", 27}, {"wetgas_coil_datum", 28},
    {"wetgas_mix_datum", 29}, {"wetgas_recovery_datum", 30}, {"wetgas_last_failure", 31},
    {"wetgas_input_range", 32}, {"wetgas_chart", 33},
    {"wetgas_process_opt", 34}, {"wetgas_coil_opt", 35}, {"wetgas_mix_opt", 36},
    {"wetgas_recovery_opt", 37}, {"wetgas_to_internal", 38}, {"wetgas_from_internal", 39},
    {"wetgas_property_lookup", 40}, {"wetgas_property_nearest", 41}, {"wetgas_input_hint", 42},
    {"wetgas_input_hint_unit", 43}, {"wetgas_quantity_to_internal", 44},
    {"wetgas_quantity_from_internal", 45}, {"wetgas_quantity_unit", 46},
    {"wetgas_process_parameters", 47},
};
// Ordinals run from 1 without a gap, so the count is also the highest ordinal. With 47 rows,
// ordinal 48 is the first that must not resolve.
constexpr WORD export_count = sizeof expected_exports / sizeof expected_exports[0];

// The function-local static loads the DLL on the first call and hands out the same handle from
// then on, including a null one if loading failed. It is not released here, so function pointers
// and header addresses taken from it stay valid for the whole run.
HMODULE dll() {
    // Found next to the test program by the loader's standard search, as a
    // host finds it next to its own executable.
    static HMODULE module = LoadLibraryA("wetgas.dll");
    return module;
}

// F is taken from the header's declaration, so the compiler checks calls against the header, not
// against the DLL. A name that is not exported comes back as a null pointer without any report
// here.
template <class F>
F by_name(const char* name) {
    // The step through void* converts between unrelated function pointer types without the
    // function-cast warning that GCC can give.
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(dll(), name)));
}

template <class F>
F by_ordinal(WORD ordinal) {
    return reinterpret_cast<F>(
        reinterpret_cast<void*>(GetProcAddress(dll(), MAKEINTRESOURCEA(ordinal))));
}

// The member initialisers look up each function when the object is built, so the DLL must load
// first and a missing export leaves its member null. Some members share a type, such as pz with tz
// or name with description: the compiler cannot notice two swapped name strings there.
struct dll_functions {
    const_fn constant = by_name<const_fn>("wetgas_const");
    eval_fn eval = by_name<eval_fn>("wetgas_eval");
    eval_str_fn eval_str = by_name<eval_str_fn>("wetgas_eval_str");
    altitude_fn pz = by_name<altitude_fn>("wetgas_pz");
    altitude_fn tz = by_name<altitude_fn>("wetgas_tz");
    batch_fn batch = by_name<batch_fn>("wetgas_eval_batch");
    count_fn property_count = by_name<count_fn>("wetgas_property_count");
    count_fn pair_count = by_name<count_fn>("wetgas_pair_count");
    text_fn name = by_name<text_fn>("wetgas_property_name");
    text_fn description = by_name<text_fn>("wetgas_property_description");
    unit_fn unit = by_name<unit_fn>("wetgas_property_unit");
    inputs_fn pair_inputs = by_name<inputs_fn>("wetgas_pair_inputs");
    process_fn process = by_name<process_fn>("wetgas_process");
    coil_fn coil = by_name<coil_fn>("wetgas_coil");
    mix_fn mix = by_name<mix_fn>("wetgas_mix");
    recovery_fn recovery = by_name<recovery_fn>("wetgas_recovery");
    last_reason_fn last_reason = by_name<last_reason_fn>("wetgas_last_reason");
    reason_text_fn reason_text = by_name<reason_text_fn>("wetgas_reason_text");
};

// The table is built once, on first use, and lives until the program ends. Lambdas may therefore
// keep references to it after the function that made them has returned.
const dll_functions& fn() {
    static const dll_functions f;
    return f;
}

// A module handle is the address at which the image is mapped. The image starts with the DOS
// header, whose e_lfanew gives the distance from the base to the NT headers.
const IMAGE_NT_HEADERS* nt_headers() {
    auto base = reinterpret_cast<const unsigned char*>(dll());
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    return reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
}

// A relative virtual address counts from the base of the mapped image, so adding it to the handle
// is enough. Reading the file from disk would need a translation through the section table
// instead.
template <class T>
const T* at_rva(DWORD rva) {
    return reinterpret_cast<const T*>(reinterpret_cast<const unsigned char*>(dll()) + rva);
}

// Comparing bit patterns is stricter than ==: it tells 0.0 from -0.0, and it lets a NaN marker
// equal itself, which == never does.
std::uint64_t bits(double x) {
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

// A quiet NaN with a payload no computation produces: an output that still
// holds these bits was not written.
double untouched() {
    const std::uint64_t u = 0x7FF8DEADBEEF0001ull;
    double x;
    std::memcpy(&x, &u, sizeof x);
    return x;
}

TEST(Loading, LoadLibraryFindsTheDll) {
    // A failed ASSERT ends only the test it stands in, which is why the tests below check the
    // handle again before they use it.
    ASSERT_NE(dll(), nullptr) << "LoadLibrary failed with error " << GetLastError();
}

TEST(Exports, EachByNameAndByOrdinal) {
    ASSERT_NE(dll(), nullptr);
    for (const export_entry& e : expected_exports) {
        FARPROC named = GetProcAddress(dll(), e.name);
        // MAKEINTRESOURCEA puts the ordinal in the low word of a pointer whose other bits are
        // zero. GetProcAddress takes such a value as a number, not as the address of a string.
        FARPROC numbered = GetProcAddress(dll(), MAKEINTRESOURCEA(e.ordinal));
        EXPECT_NE(named, nullptr) << e.name;
        // Equal addresses prove that the number leads to the same function as the name, not merely
        // that both exist.
        EXPECT_EQ(named, numbered) << e.name << " is not ordinal " << e.ordinal;
    }
    // One past the last ordinal must not resolve, so an export appended to the DLL without a row
    // in the table shows up here.
    EXPECT_EQ(GetProcAddress(dll(), MAKEINTRESOURCEA(export_count + 1)), nullptr);
    // Not exported under a decorated or C++ name either.
    EXPECT_EQ(GetProcAddress(dll(), "_wetgas_eval"), nullptr);
    // The suffix in a stdcall decoration is the size of the arguments: wetgas_eval takes seven,
    // and seven times eight bytes is 56.
    EXPECT_EQ(GetProcAddress(dll(), "wetgas_eval@56"), nullptr);
}

// GetProcAddress only answers for names it is asked about. To find exports nobody listed, this
// test reads the export directory in the mapped image and looks up each name in the expected
// table.
TEST(Exports, TableHoldsNothingElse) {
    ASSERT_NE(dll(), nullptr);
    const IMAGE_DATA_DIRECTORY& dir =
        nt_headers()->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    // A zero address means that there is no export directory. The pointer computed from it would
    // then land on the DOS header.
    ASSERT_NE(dir.VirtualAddress, 0u);
    const auto* exports = at_rva<IMAGE_EXPORT_DIRECTORY>(dir.VirtualAddress);
    const std::size_t n = sizeof expected_exports / sizeof expected_exports[0];
    EXPECT_EQ(exports->Base, 1u);
    // This counts the slots of the address table, gaps included, so equality with n leaves no room
    // for an unused ordinal between 1 and 47.
    EXPECT_EQ(exports->NumberOfFunctions, n);
    // ASSERT rather than EXPECT, because the loop below reads n entries from the name arrays.
    // Together with the line above it also rules out a function exported by ordinal alone.
    ASSERT_EQ(exports->NumberOfNames, n);
    EXPECT_STREQ(at_rva<char>(exports->Name), "wetgas.dll");

    // The names are stored as relative addresses in alphabetical order, not in ordinal order. The
    // second array runs parallel to it, entry i belonging to name i.
    const DWORD* names = at_rva<DWORD>(exports->AddressOfNames);
    const WORD* name_ordinals = at_rva<WORD>(exports->AddressOfNameOrdinals);
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string name = at_rva<char>(names[i]);
        seen.push_back(name);
        bool known = false;
        // The two tables are ordered differently, so each name found in the DLL is searched for
        // among all the expected rows.
        for (const export_entry& e : expected_exports) {
            if (name == e.name) {
                known = true;
                // The ordinal array holds indexes into the address table, counted from zero.
                // Adding Base gives the public number: wetgas_const has index 0 and so ordinal 1.
                EXPECT_EQ(name_ordinals[i] + exports->Base, e.ordinal) << name;
            }
        }
        EXPECT_TRUE(known) << "unexpected export " << name;
    }
}

// The VBA module's Declare lines, as Excel binds them: each names a function
// (its Alias, or its own name) that the DLL exports, and together they are
// every export of the DLL once.
TEST(Exports, EveryDeclareOfTheVbaModuleBindsToAnExport) {
    ASSERT_NE(dll(), nullptr);
    // In binary mode a line may keep its carriage return. The pattern stops at the opening
    // parenthesis and is not tied to the end of the line, so that does no harm.
    std::ifstream module(WETGAS_VBA_MODULE, std::ios::binary);
    ASSERT_TRUE(module) << "cannot read " << WETGAS_VBA_MODULE;
    // Group 1 is the name VBA code uses and group 2 the optional Alias. The declaration must start
    // its line and reach the opening parenthesis on that same line, otherwise it is not counted
    // and the final comparison fails.
    const std::regex declare(
        R"re(^Public Declare PtrSafe Function (\w+) Lib "wetgas\.dll"(?: Alias "(\w+)")? \()re");
    std::vector<std::string> bound;
    std::string line;
    while (std::getline(module, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, declare)) continue;
        // With an Alias, Windows looks up the alias and the VBA name is only local. Without one,
        // the VBA name itself must be the export.
        const std::string name = m[2].matched ? m[2].str() : m[1].str();
        EXPECT_NE(GetProcAddress(dll(), name.c_str()), nullptr) << line;
        bound.push_back(name);
    }
    std::vector<std::string> exported;
    for (const export_entry& e : expected_exports) exported.push_back(e.name);
    // Sorting removes the order but keeps duplicates, so a function declared twice fails the
    // comparison just as a forgotten one does.
    std::sort(bound.begin(), bound.end());
    std::sort(exported.begin(), exported.end());
    EXPECT_EQ(bound, exported);
}

// Every DLL that wetgas.dll imports must be one that Windows itself ships
// in its system directory: a user copies one file and nothing else.
TEST(Imports, OnlyWindowsSystemDlls) {
    ASSERT_NE(dll(), nullptr);
    char system_dir[MAX_PATH];
    ASSERT_NE(GetSystemDirectoryA(system_dir, MAX_PATH), 0u);
    const IMAGE_DATA_DIRECTORY& dir =
        nt_headers()->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    ASSERT_NE(dir.VirtualAddress, 0u);
    int count = 0;
    // The import table carries no count. It ends with a descriptor filled with zeros, recognised
    // here by its empty Name.
    for (const auto* d = at_rva<IMAGE_IMPORT_DESCRIPTOR>(dir.VirtualAddress); d->Name != 0; ++d) {
        const std::string name = at_rva<char>(d->Name);
        const std::string path = std::string(system_dir) + "\\" + name;
        EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES)
            << name << " is not a Windows system DLL";
        // The system directory check alone would pass if someone had copied a runtime there. The
        // prefix, compared without regard to case, catches names such as libstdc++-6.dll and
        // libwinpthread-1.dll.
        EXPECT_NE(_strnicmp(name.c_str(), "lib", 3), 0) << name << " is a MinGW runtime DLL";
        ++count;
    }
    // Guards against a loop that found no descriptor and therefore checked nothing.
    EXPECT_GT(count, 0);
}

// The version resource, as Explorer and installers read it from the file.
TEST(Loading, VersionResourceGivesTheProjectVersion) {
    ASSERT_NE(dll(), nullptr);
    char path[MAX_PATH];
    // Asking the loaded module for its path makes sure that the resource is read from the very
    // file the other tests call into.
    ASSERT_NE(GetModuleFileNameA(dll(), path, MAX_PATH), 0u);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    ASSERT_NE(size, 0u) << "no version resource in " << path;
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root block is the fixed, language-independent part. The pointer returned points into
    // info, so that buffer has to outlive every use of it.
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
    const std::string version = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                                std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                                std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." +
                                std::to_string(LOWORD(fixed->dwFileVersionLS));
    EXPECT_EQ(version, WETGAS_EXPECTED_VERSION);
    char* name = nullptr;
    // The path names the string table by its language and code page in hexadecimal. A resource
    // built under another pair would not be found, even with the right file name in it.
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\StringFileInfo\\040904B0\\OriginalFilename",
                               reinterpret_cast<void**>(&name), &length));
    EXPECT_STREQ(name, "wetgas.dll");
}

// Each argument position of every export gets a value whose misplacement
// (a double read from an integer register, a stack slot off by one) would
// change the answer.
struct call_case {
    const char* what;
    // Wrapping each call with its arguments already bound leaves only the output pointer open, so
    // functions with different signatures can share one table and one loop.
    std::function<int(double*)> call;
    double expected;
    // Zero asks for exact equality, used where the answer should come out without any rounding.
    double tolerance;  // relative
};

TEST(CallingConvention, ArgumentsArriveInTheirPlaces) {
    ASSERT_NE(dll(), nullptr);
    const dll_functions& f = fn();
    // Round trips through kelvin and the vapour mole fraction: a few ulps.
    const double round_trip = 1e-14;
    // Several rows use one state and ask for a different input back each time, so swapped
    // arguments would return the wrong number. Pair 8 takes the humidity ratio first and the
    // temperature second, the reverse of pair 2. The eval_str rows show that blanks around a name
    // and lower case are accepted, and that "11" works as a property code.
    const call_case cases[] = {
        {"const(5, SI)", [&](double* o) { return f.constant(5, 0, o); }, 50.0, 0.0},
        {"const(5, IP)", [&](double* o) { return f.constant(5, 1, o); }, 725.19, 1e-15},
        {"const(2, units 7)", [&](double* o) { return f.constant(2, 7, o); }, -148.0, 0.0},
        {"pz(0 m)", [&](double* o) { return f.pz(0.0, 0, o); }, 1.01325, 0.0},
        {"tz(0 ft)", [&](double* o) { return f.tz(0.0, 1, o); }, 59.0, 0.0},
        {"tz(10000 m)", [&](double* o) { return f.tz(10000.0, 0, o); }, -50.0, 0.0},
        {"eval a", [&](double* o) { return f.eval(2, 30.0, 0.01, 1.01325, WETGAS_PROP_TDB, 0, o); },
         30.0, round_trip},
        {"eval b", [&](double* o) { return f.eval(2, 30.0, 0.01, 1.01325, WETGAS_PROP_W, 0, o); },
         0.01, round_trip},
        {"eval p", [&](double* o) { return f.eval(2, 30.0, 0.01, 1.01325, WETGAS_PROP_P, 0, o); },
         1.01325, round_trip},
        {"eval units",
         [&](double* o) { return f.eval(2, 86.0, 0.01, 14.7, WETGAS_PROP_TDB, 1, o); }, 86.0,
         round_trip},
        {"eval pair",
         [&](double* o) { return f.eval(8, 0.01, 30.0, 1.01325, WETGAS_PROP_TDB, 0, o); }, 30.0,
         round_trip},
        {"eval_str name",
         [&](double* o) { return f.eval_str(2, 30.0, 0.02, 2.5, " p\t", 0, o); }, 2.5, round_trip},
        {"eval_str code",
         [&](double* o) { return f.eval_str(2, 30.0, 0.02, 2.5, "11", 0, o); }, 0.02, round_trip},
    };
    for (const call_case& c : cases) {
        double out = untouched();
        ASSERT_EQ(c.call(&out), WETGAS_OK) << c.what;
        // EXPECT_NEAR wants an absolute bound, so the relative one is scaled by the expected
        // value: 1e-14 at 30.0 allows 3e-13.
        EXPECT_NEAR(out, c.expected, c.tolerance * std::fabs(c.expected)) << c.what;
    }
}

// The batch call has eleven arguments, seven of them on the stack, two of
// them 64-bit sizes: each element must be what wetgas_eval gives.
TEST(CallingConvention, BatchMatchesSingleCalls) {
    ASSERT_NE(dll(), nullptr);
    const dll_functions& f = fn();
    const double a[] = {20.0, 35.0, 400.0};
    const double b[] = {0.005, 0.02, 0.01};
    const double p[] = {1.01325, 0.9, 1.01325};
    // The last entry is one past the valid codes. It must fail in its own column while the batch
    // call as a whole still returns WETGAS_OK.
    const int props[] = {WETGAS_PROP_TDB, WETGAS_PROP_W, WETGAS_PROP_P, WETGAS_PROPERTY_COUNT};
    const std::size_t n = 3, m = 4;
    // Results lie row by row, one row per state: state i and property j share index i * m + j,
    // here up to 11. The marker in each slot shows which ones were written.
    std::vector<double> out(n * m, untouched());
    std::vector<int> codes(n * m, -7);
    ASSERT_EQ(f.batch(WETGAS_PAIR_TDB_W, n, a, b, p, m, props, 0, 1, out.data(), codes.data()),
              WETGAS_OK);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < m; ++j) {
            double single = untouched();
            const int rc = f.eval(WETGAS_PAIR_TDB_W, a[i], b[i], p[i], props[j], 0, &single);
            EXPECT_EQ(codes[i * m + j], rc) << "state " << i << " property " << props[j];
            // The bits must agree for failed elements too, where both sides should still hold the
            // marker.
            EXPECT_EQ(bits(out[i * m + j]), bits(single)) << "state " << i << " property " << props[j];
        }
    }
    // Index 8 is the first property of state 2, the one at 400 degrees.
    EXPECT_EQ(codes[2 * m], WETGAS_OUT_OF_RANGE);  // 400 degC
    EXPECT_EQ(codes[m - 1], WETGAS_INVALID_ARGUMENT);  // no such property

    // Answers that would overwrite later rows' inputs: refused, nothing
    // written; with one property, out may be an input array itself.
    std::vector<double> inputs = {20.0, 35.0, 30.0, 0.005, 0.02, 0.01, 0.0, 0.0};
    // The array holds a in elements 0 to 2, b in 3 to 5 and two spare ones. Two properties for
    // three states, written from element 1, would fill 1 to 6, so the first row's answers would
    // land on a[1] and a[2] before those rows are read.
    const std::vector<double> before = inputs;
    EXPECT_EQ(f.batch(WETGAS_PAIR_TDB_W, n, inputs.data(), inputs.data() + 3, p, 2, props, 0, 1,
                      inputs.data() + 1, codes.data()),
              WETGAS_INVALID_ARGUMENT);
    EXPECT_EQ(inputs, before);
    std::vector<double> expected(n, untouched());
    // The reference values come from the saved copy, because the batch call below replaces b with
    // its answers.
    for (std::size_t i = 0; i < n; ++i)
        ASSERT_EQ(f.eval(WETGAS_PAIR_TDB_W, before[i], before[3 + i], p[i], WETGAS_PROP_HM, 0,
                         &expected[i]),
                  WETGAS_OK);
    const int hm = WETGAS_PROP_HM;
    // With one property, answer i goes to b[i], which no other row needs. That is the overlap the
    // call has to accept.
    ASSERT_EQ(f.batch(WETGAS_PAIR_TDB_W, n, inputs.data(), inputs.data() + 3, p, 1, &hm, 0, 1,
                      inputs.data() + 3, codes.data()),
              WETGAS_OK);
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(bits(inputs[3 + i]), bits(expected[i])) << i;
}

// Rows split over threads that the DLL starts itself (winpthreads, linked
// into it): the same bits as on the calling thread alone.
TEST(CallingConvention, BatchOnThreadsOfTheDll) {
    ASSERT_NE(dll(), nullptr);
    const dll_functions& f = fn();
    const std::size_t n = 300;
    std::vector<double> a(n), b(n), p(n, 1.01325);
    for (std::size_t i = 0; i < n; ++i) {
        // Temperatures run from -50 to 99.5 in steps of 0.5, while the humidity ratio repeats
        // every 50 rows. Neighbouring rows differ, so an answer stored in the wrong row shows.
        a[i] = -50.0 + 0.5 * static_cast<double>(i);
        b[i] = 0.0001 * static_cast<double>(i % 50);
    }
    const int props[] = {WETGAS_PROP_W, WETGAS_PROP_HM, WETGAS_PROP_RH, WETGAS_PROP_VM};
    const std::size_t m = 4;
    std::vector<double> one(n * m, untouched()), many(n * m, untouched());
    std::vector<int> one_codes(n * m, -7), many_codes(n * m, -7);
    ASSERT_EQ(f.batch(2, n, a.data(), b.data(), p.data(), m, props, 0, 1, one.data(),
                      one_codes.data()),
              WETGAS_OK);
    // Only the thread count differs from the call above, 4 instead of 1, along with the arrays
    // that receive the answers.
    ASSERT_EQ(f.batch(2, n, a.data(), b.data(), p.data(), m, props, 0, 4, many.data(),
                      many_codes.data()),
              WETGAS_OK);
    EXPECT_EQ(many_codes, one_codes);
    int answered = 0;
    for (std::size_t k = 0; k < n * m; ++k) {
        EXPECT_EQ(bits(many[k]), bits(one[k])) << "state " << k / m << " property " << props[k % m];
        answered += one_codes[k] == WETGAS_OK;
    }
    // Two runs in which every element failed would also agree, so at least one real answer is
    // required.
    EXPECT_GT(answered, 0);
}

// The catalogue calls: a 64-bit size by value, a size written back, a
// buffer filled with UTF-8, and a short buffer refused with the length
// needed.
TEST(CallingConvention, CatalogueThroughTheDll) {
    ASSERT_NE(dll(), nullptr);
    const dll_functions& f = fn();
    // Starting from -1, which is no possible count, exposes a call that reports success without
    // writing.
    int properties = -1, pairs = -1;
    ASSERT_EQ(f.property_count(&properties), WETGAS_OK);
    ASSERT_EQ(f.pair_count(&pairs), WETGAS_OK);
    EXPECT_EQ(properties, WETGAS_PROPERTY_COUNT);
    EXPECT_EQ(pairs, WETGAS_PAIR_COUNT);

    char text[WETGAS_TEXT_SIZE];
    std::size_t length = 0;
    ASSERT_EQ(f.name(WETGAS_PROP_PWET, text, sizeof text, &length), WETGAS_OK);
    EXPECT_STREQ(text, "PWET");
    // The length counts bytes without the terminating zero.
    EXPECT_EQ(length, 4u);
    ASSERT_EQ(f.description(WETGAS_PROP_DS, text, sizeof text, &length), WETGAS_OK);
    EXPECT_STREQ(text, "degree of saturation");
    ASSERT_EQ(f.unit(WETGAS_PROP_DAW, WETGAS_IP, text, sizeof text, &length), WETGAS_OK);
    EXPECT_STREQ(text, "ft\xC2\xB2/h");
    EXPECT_EQ(length, 6u);  // the superscript two takes two bytes

    // The filler makes any write into the refused buffer visible, even a partial one.
    std::memset(text, '#', sizeof text);
    length = 0;
    // The text has 10 bytes and needs an eleventh for the terminator, so a buffer of 10 is just
    // too short. The length is reported even though the call fails, so a caller can allocate and
    // try again.
    EXPECT_EQ(f.unit(WETGAS_PROP_CPM, WETGAS_SI, text, 10, &length), WETGAS_INVALID_ARGUMENT);
    EXPECT_EQ(length, 10u);  // kJ/(kg.K) with a two-byte middle dot
    EXPECT_EQ(text[0], '#');
    // Codes start at 0, so the count itself is the first invalid code. The pair check below uses
    // the same boundary.
    EXPECT_EQ(f.name(properties, text, sizeof text, &length), WETGAS_INVALID_ARGUMENT);

    int a = -1, b = -1;
    ASSERT_EQ(f.pair_inputs(WETGAS_PAIR_RH_V, &a, &b), WETGAS_OK);
    EXPECT_EQ(a, WETGAS_PROP_RH);
    EXPECT_EQ(b, WETGAS_PROP_VM);
    EXPECT_EQ(f.pair_inputs(pairs, &a, &b), WETGAS_INVALID_ARGUMENT);
}

struct failing_case {
    const char* what;
    std::function<int(double*)> call;
    // The result code the call must return. A negative value, used by the MXCSR test, means that
    // the code is not compared.
    int expected;
};

// The lambdas outlive this function, but they refer to the static table behind fn(), so the
// references stay good.
std::vector<failing_case> failing_cases() {
    const dll_functions& f = fn();
    // Code 4 is the out-of-range answer and 1 the invalid-argument one. The second row breaks both
    // rules and expects 4, so the state is judged before the property. The altitudes lie just past
    // the limits: 10000 m is still accepted elsewhere, and 32809 ft is about 10000.2 m. A blank
    // inside a name is refused, unlike blanks around it.
    return {
        {"eval 400 degC", [&f](double* o) { return f.eval(2, 400.0, 0.01, 1.01325, 0, 0, o); }, 4},
        {"eval 400 degC, no such property",
         [&f](double* o) { return f.eval(2, 400.0, 0.01, 1.01325, WETGAS_PROPERTY_COUNT, 0, o); }, 4},
        {"eval 60 bar", [&f](double* o) { return f.eval(2, 30.0, 0.01, 60.0, 0, 0, o); }, 4},
        {"eval negative W", [&f](double* o) { return f.eval(2, 30.0, -0.01, 1.01325, 0, 0, o); }, 4},
        {"eval_str 400 degC",
         [&f](double* o) { return f.eval_str(2, 400.0, 0.01, 1.01325, "HM", 0, o); }, 4},
        {"pz 10000.0000001 m", [&f](double* o) { return f.pz(10000.0000001, 0, o); }, 4},
        {"pz 32809 ft", [&f](double* o) { return f.pz(32809.0, 1, o); }, 4},
        {"tz -500.0000001 m", [&f](double* o) { return f.tz(-500.0000001, 0, o); }, 4},
        {"eval pair past the last",
         [&f](double* o) { return f.eval(WETGAS_PAIR_COUNT, 30.0, 0.01, 1.01325, 0, 0, o); }, 1},
        {"eval pair -1", [&f](double* o) { return f.eval(-1, 30.0, 0.01, 1.01325, 0, 0, o); }, 1},
        {"eval property past the last",
         [&f](double* o) { return f.eval(2, 30.0, 0.01, 1.01325, WETGAS_PROPERTY_COUNT, 0, o); }, 1},
        {"eval_str H M", [&f](double* o) { return f.eval_str(2, 30.0, 0.01, 1.01325, "H M", 0, o); }, 1},
        {"const past the last", [&f](double* o) { return f.constant(WETGAS_CONST_COUNT, 0, o); }, 1},
        {"const -1", [&f](double* o) { return f.constant(-1, 0, o); }, 1},
    };
}

TEST(Results, FailuresLeaveTheOutputUntouched) {
    ASSERT_NE(dll(), nullptr);
    for (const failing_case& c : failing_cases()) {
        double out = untouched();
        EXPECT_EQ(c.call(&out), c.expected) << c.what;
        // The marker is a NaN, so a plain comparison of doubles would fail even when nothing was
        // written.
        EXPECT_EQ(bits(out), bits(untouched())) << c.what;
    }
}

// The reason of a failure is kept per thread inside the DLL: a failure on
// one of the host's threads, another on a second thread, each read back on
// its own thread, with the sentence; a success clears it.
TEST(Results, ReasonOfTheLastFailurePerThread) {
    ASSERT_NE(dll(), nullptr);
    const dll_functions& f = fn();
    double out = 0;
    int reason = -1;
    // The order matters: this thread fails first, the second thread fails afterwards, and only
    // then is this thread's reason read. A reason shared between threads would show the altitude
    // here instead of the temperature.
    EXPECT_EQ(f.eval(2, 400.0, 0.01, 1.01325, 13, 0, &out), 4);
    int other = -1;
    std::thread second([&f, &other] {
        double o = 0;
        f.pz(20000.0, 0, &o);
        f.last_reason(&other);
    });
    // Joining first guarantees that the other thread has finished writing its reason before it is
    // read below.
    second.join();
    ASSERT_EQ(f.last_reason(&reason), 0);
    EXPECT_EQ(reason, WETGAS_REASON_T_RANGE);
    EXPECT_EQ(other, WETGAS_REASON_ALTITUDE_RANGE);
    char text[128];
    ASSERT_EQ(f.reason_text(reason, text, sizeof text, nullptr), 0);
    // The limits are absolute temperatures; 645.15 K is 372 degC, which is why 400 degC failed.
    EXPECT_STREQ(text, "the dry-bulb temperature is outside 173.15 to 645.15 K");
    // Pair 0 takes dry bulb and wet bulb. A wet bulb of 25 over a dry bulb of 20 is impossible,
    // and this new failure must replace the earlier reason.
    EXPECT_EQ(f.eval(0, 20.0, 25.0, 1.01325, 13, 0, &out), 4);
    ASSERT_EQ(f.last_reason(&reason), 0);
    EXPECT_EQ(reason, WETGAS_REASON_WET_BULB_ABOVE_DRY_BULB);
    EXPECT_EQ(f.eval(2, 20.0, 0.01, 1.01325, 13, 0, &out), 0);
    ASSERT_EQ(f.last_reason(&reason), 0);
    EXPECT_EQ(reason, WETGAS_REASON_NONE);
}

TEST(Results, NullOutputFromEveryExport) {
    ASSERT_NE(dll(), nullptr);
    const dll_functions& f = fn();
    // The remaining arguments are ordinary ones, so code 1 points to the null output and not to a
    // state that would be refused anyway.
    EXPECT_EQ(f.constant(0, 0, nullptr), 1);
    EXPECT_EQ(f.eval(2, 30.0, 0.01, 1.01325, 0, 0, nullptr), 1);
    EXPECT_EQ(f.eval_str(2, 30.0, 0.01, 1.01325, "TDB", 0, nullptr), 1);
    EXPECT_EQ(f.pz(0.0, 0, nullptr), 1);
    EXPECT_EQ(f.tz(0.0, 0, nullptr), 1);
    EXPECT_EQ(f.process(0, 1, 20.0, 0.5, 1.01325, 1.0, 0, 25.0, 0.0, 0, nullptr), 1);
    EXPECT_EQ(f.coil(0, 27.0, 19.5, 0, 13.0, 12.5, 1.01325, 1.0, 0, 0, nullptr), 1);
    const int pair = 1;
    const double a = 20.0, b = 0.5, flow = 1.0;
    EXPECT_EQ(f.mix(1, &pair, &a, &b, &flow, 0, 1.01325, 0, nullptr), 1);
    double supply[WETGAS_PROC_OUTPUTS];
    // This call has two result arrays. Only the second is null here, so the check cannot stop at
    // the first.
    EXPECT_EQ(f.recovery(1, -5.0, 0.8, 1.0, 1, 22.0, 0.4, 1.0, 0, 1.01325, 0.7, 0.5, 0, supply,
                         nullptr),
              1);
}

// The processes' arguments arrive in their places (fifteen of them for the
// heat exchanger, most on the stack) and the results fill the array.
TEST(CallingConvention, ProcessesThroughTheDll) {
    ASSERT_NE(dll(), nullptr);
    const dll_functions& f = fn();
    double r[WETGAS_PROC_OUTPUTS];
    ASSERT_EQ(f.coil(WETGAS_PAIR_TDB_TWB, 27.0, 19.5, WETGAS_PAIR_TDB_TWB, 13.0, 12.5, 1.01325,
                     1.0, WETGAS_FLOW_MASS, WETGAS_SI, r),
              0);
    // Heat taken out of the air counts as negative, hence the minus sign for a cooling coil.
    EXPECT_NEAR(r[WETGAS_PROC_KW], -20.07, 0.01);
    EXPECT_NEAR(r[WETGAS_PROC_TDB], 13.0, 1e-9);
    ASSERT_EQ(f.process(WETGAS_PROCESS_HEAT_FLOW, WETGAS_PAIR_TDB_RH, 20.0, 0.5, 1.01325, 2.0,
                        WETGAS_FLOW_MASS, 10.0, 0.0, WETGAS_SI, r),
              0);
    // 10 kW spread over 2 kg/s gives 5 kJ/kg, so this fails if the flow or the load arrives in the
    // wrong place.
    EXPECT_NEAR(r[WETGAS_PROC_HEAT], 5.0, 1e-12);
    const int pairs[] = {WETGAS_PAIR_TDB_RH, WETGAS_PAIR_TDB_RH};
    const double a[] = {20.0, 30.0}, b[] = {0.5, 0.5}, flows[] = {1.0, 1.0};
    ASSERT_EQ(f.mix(2, pairs, a, b, flows, WETGAS_FLOW_MASS, 1.01325, WETGAS_SI, r), 0);
    EXPECT_NEAR(r[WETGAS_PROC_DRY_AIR], 2.0, 1e-15);
    double e[WETGAS_PROC_OUTPUTS];
    ASSERT_EQ(f.recovery(WETGAS_PAIR_TDB_RH, -5.0, 0.8, 1.0, WETGAS_PAIR_TDB_RH, 22.0, 0.4, 1.0,
                         WETGAS_FLOW_MASS, 1.01325, 0.75, 0.6, WETGAS_SI, r, e),
              0);
    // The supply air gains 0.75 of the 27 K between -5 and 22 degC and ends at 15.25 degC.
    EXPECT_NEAR(r[WETGAS_PROC_TDB], -5.0 + 0.75 * 27.0, 1e-9);
    // What one air stream gains the other must lose, so the two heat flows cancel.
    EXPECT_NEAR(r[WETGAS_PROC_KW], -e[WETGAS_PROC_KW], 1e-9);
    // A refusal leaves the array as it was.
    r[0] = -1.0;
    // An effectiveness of 1.5 is more than complete evaporation could give, so the call must
    // refuse it.
    EXPECT_EQ(f.process(WETGAS_PROCESS_EVAPORATIVE, WETGAS_PAIR_TDB_RH, 35.0, 0.2, 1.01325, 1.0,
                        WETGAS_FLOW_MASS, 1.5, 0.0, WETGAS_SI, r),
              4);
    EXPECT_EQ(r[0], -1.0);
}

// Hosts leave MXCSR as they please: Delphi and some script engines unmask
// floating-point exceptions, others set flush-to-zero or another rounding.
// Whatever comes in, each export computes in the default environment (so no
// trap, no different last bit) and leaves 0x1F80 behind.
const unsigned int incoming_mxcsr[] = {
    0xFFFF,  // all masked, round toward zero, FTZ and DAZ, all flags set
    0x6000,  // every exception unmasked, round toward zero
    0x1F80 | 0x8040 | 0x2000,  // FTZ, DAZ, round down
};

TEST(FloatingPoint, EveryExportLeavesDefaultMxcsr) {
    ASSERT_NE(dll(), nullptr);
    const dll_functions& f = fn();
    // Starting from the failing cases covers the early returns as well, where restoring the
    // register is easiest to forget.
    std::vector<failing_case> calls = failing_cases();
    calls.push_back({"const", [&f](double* o) { return f.constant(3, 1, o); }, 0});
    calls.push_back({"eval", [&f](double* o) { return f.eval(2, 25.0, 0.012, 1.0, 19, 0, o); }, -1});
    calls.push_back({"eval_str", [&f](double* o) { return f.eval_str(2, 25.0, 0.012, 1.0, "RHO", 0, o); }, -1});
    calls.push_back({"pz", [&f](double* o) { return f.pz(1234.5, 0, o); }, 0});
    calls.push_back({"tz", [&f](double* o) { return f.tz(1234.5, 1, o); }, 0});
    calls.push_back({"eval null", [&f](double*) { return f.eval(2, 25.0, 0.012, 1.0, 19, 0, nullptr); }, 1});
    calls.push_back({"tz null", [&f](double*) { return f.tz(0.0, 0, nullptr); }, 1});
    // The process calls fill a whole array, so they use their own and ignore the single output
    // they are handed.
    calls.push_back({"process", [&f](double*) {
                         double r[WETGAS_PROC_OUTPUTS];
                         return f.process(1, 1, 20.0, 0.5, 1.01325, 1.0, 0, 3.0, 0.0, 0, r);
                     }, 0});
    calls.push_back({"coil refused", [&f](double*) {
                         double r[WETGAS_PROC_OUTPUTS];
                         return f.coil(0, 27.0, 19.5, 1, 30.0, 0.2, 1.01325, 1.0, 0, 0, r);
                     }, 4});
    calls.push_back({"batch", [&f](double* o) {
                         const double a = 25.0, b = 0.012, p = 1.0;
                         const int prop = WETGAS_PROP_VM;
                         int code = -1;
                         return f.batch(2, 1, &a, &b, &p, 1, &prop, 0, 1, o, &code);
                     }, 0});
    for (unsigned int incoming : incoming_mxcsr) {
        for (const failing_case& c : calls) {
            double out = untouched();
            // The register is set directly before the call and read directly after it. Restoring
            // the default comes before any test macro runs, since with exceptions unmasked even
            // the test's own arithmetic could trap.
            _mm_setcsr(incoming);
            const int rc = c.call(&out);
            const unsigned int after = _mm_getcsr();
            _mm_setcsr(0x1F80);
            EXPECT_EQ(after, 0x1F80u) << c.what << " entered with MXCSR " << std::hex << incoming;
            if (c.expected >= 0) {
                EXPECT_EQ(rc, c.expected) << c.what;
            }
        }
    }
}

// The answers themselves do not depend on the caller's MXCSR. The batch call
// fixes its states without the cache, so each call below computes afresh.
TEST(FloatingPoint, ResultsIgnoreIncomingMxcsr) {
    ASSERT_NE(dll(), nullptr);
    const dll_functions& f = fn();
    const double a[] = {-20.0, 5.0, 25.0, 60.0};
    const double b[] = {0.0002, 0.004, 0.015, 0.1};
    const double p[] = {0.8, 1.01325, 1.01325, 3.0};
    std::vector<int> props;
    for (int j = 0; j < WETGAS_PROPERTY_COUNT; ++j) props.push_back(j);
    const std::size_t n = 4, m = props.size();

    // The register is set again before each of the three calls, because an export leaves the
    // default behind and the next call would otherwise no longer meet the incoming value.
    auto run = [&](unsigned int incoming, std::vector<double>& out, std::vector<int>& codes,
                   double& pz, double& tz) {
        // Refilling with markers keeps answers from an earlier round from passing as new ones.
        out.assign(n * m, untouched());
        codes.assign(n * m, -1);
        _mm_setcsr(incoming);
        const int rc = f.batch(2, n, a, b, p, m, props.data(), 0, 1, out.data(), codes.data());
        _mm_setcsr(incoming);
        f.pz(2345.6, 0, &pz);
        _mm_setcsr(incoming);
        f.tz(2345.6, 1, &tz);
        _mm_setcsr(0x1F80);
        return rc;
    };
    std::vector<double> reference, out;
    std::vector<int> reference_codes, codes;
    double pz0, tz0, pz1, tz1;
    // The reference run enters with the default environment, and each unusual setting is then
    // compared with it bit by bit.
    ASSERT_EQ(run(0x1F80, reference, reference_codes, pz0, tz0), WETGAS_OK);
    for (unsigned int incoming : incoming_mxcsr) {
        ASSERT_EQ(run(incoming, out, codes, pz1, tz1), WETGAS_OK);
        EXPECT_EQ(codes, reference_codes) << std::hex << incoming;
        for (std::size_t k = 0; k < n * m; ++k) {
            // The properties are listed in code order from 0, so k % m is the property code itself
            // and not just a column number.
            EXPECT_EQ(bits(out[k]), bits(reference[k]))
                << "state " << k / m << " property " << k % m << " MXCSR " << std::hex << incoming;
        }
        EXPECT_EQ(bits(pz1), bits(pz0)) << std::hex << incoming;
        EXPECT_EQ(bits(tz1), bits(tz0)) << std::hex << incoming;
    }
}

// The table of edge inputs of the interface tests, through the DLL.
TEST(Results, EdgeInputsGiveTheirCodesAndAnswers) {
    const dll_functions& d = fn();
    // The functions are matched by position. pz and tz have the same type, so the compiler would
    // accept them swapped.
    wetgas_edges::check_all({d.eval, d.eval_str, d.constant, d.pz, d.tz, d.pair_count,
                             d.pair_inputs, d.last_reason});
}

}  // namespace
