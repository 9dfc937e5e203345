// wetgas.dll loaded, used from several host threads and unloaded again, as
// plug-in hosts do. The states are cached per thread, so every thread that
// calls wetgas_eval owns cache memory whose destructor lives in the DLL:
// unloading while such a thread still runs, and that thread's exit after
// the unload, must neither crash nor hang. A separate program, because it
// unloads the DLL that other tests keep loaded.
#include <windows.h>

#include <cstdio>

#include "wetgas.h"

namespace {

using eval_fn = decltype(&wetgas_eval);

int failures = 0;

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "FAILED: %s\n", what);
        ++failures;
    }
}

struct worker {
    eval_fn eval = nullptr;
    HANDLE called = nullptr;   // set by the worker after its call
    HANDLE may_exit = nullptr; // set by the main thread after the unload
    int rc = -1;
    double value = 0.0;
};

DWORD WINAPI worker_main(void* arg) {
    auto* w = static_cast<worker*>(arg);
    w->rc = w->eval(WETGAS_PAIR_TDB_W, 25.0, 0.01, 1.01325, WETGAS_PROP_W, WETGAS_SI, &w->value);
    SetEvent(w->called);
    WaitForSingleObject(w->may_exit, INFINITE);
    return 0;  // the thread ends after wetgas.dll has been unloaded
}

eval_fn load_eval(HMODULE* module) {
    *module = LoadLibraryA("wetgas.dll");
    check(*module != nullptr, "LoadLibrary(\"wetgas.dll\")");
    if (*module == nullptr) return nullptr;
    auto eval = reinterpret_cast<eval_fn>(
        reinterpret_cast<void*>(GetProcAddress(*module, "wetgas_eval")));
    check(eval != nullptr, "GetProcAddress(\"wetgas_eval\")");
    return eval;
}

}  // namespace

int main() {
    for (int round = 0; round < 3; ++round) {
        HMODULE module = nullptr;
        eval_fn eval = load_eval(&module);
        if (eval == nullptr) return 1;

        double w = 0.0;
        check(eval(WETGAS_PAIR_TDB_W, 20.0, 0.005, 1.01325, WETGAS_PROP_W, WETGAS_SI, &w) ==
                  WETGAS_OK,
              "wetgas_eval on the main thread");

        // One thread that has finished before the unload, one still running.
        worker done, running;
        HANDLE threads[2] = {};
        worker* workers[2] = {&done, &running};
        for (int i = 0; i < 2; ++i) {
            workers[i]->eval = eval;
            workers[i]->called = CreateEventA(nullptr, TRUE, FALSE, nullptr);
            workers[i]->may_exit = CreateEventA(nullptr, TRUE, FALSE, nullptr);
            threads[i] = CreateThread(nullptr, 0, worker_main, workers[i], 0, nullptr);
            check(threads[i] != nullptr, "CreateThread");
            if (threads[i] == nullptr) return 1;
            WaitForSingleObject(workers[i]->called, INFINITE);
        }
        SetEvent(done.may_exit);
        check(WaitForSingleObject(threads[0], 10000) == WAIT_OBJECT_0,
              "a thread that used the DLL exits");
        check(done.rc == WETGAS_OK && running.rc == WETGAS_OK, "wetgas_eval on host threads");

        check(FreeLibrary(module) != 0, "FreeLibrary with a thread still running");
        SetEvent(running.may_exit);
        check(WaitForSingleObject(threads[1], 10000) == WAIT_OBJECT_0,
              "a thread that used the DLL exits after the unload");
        DWORD code = 1;
        GetExitCodeThread(threads[1], &code);
        check(code == 0, "that thread ends normally");
        for (int i = 0; i < 2; ++i) {
            CloseHandle(threads[i]);
            CloseHandle(workers[i]->called);
            CloseHandle(workers[i]->may_exit);
        }
    }
    if (failures == 0) std::printf("loaded, used from three threads and unloaded, three times\n");
    return failures == 0 ? 0 : 1;
}
