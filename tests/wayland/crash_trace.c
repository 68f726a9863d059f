/* Preloaded into the program by the desktop tests of the plain builds: a
 * program that ends by a crash signal writes the stack of the thread that
 * took it to standard error first, so that a failure seen once on a busy
 * machine names its place. The sanitizer builds report such ends themselves.
 * Frames of the program show as offsets into it: `addr2line -e huelark`. */
#define _GNU_SOURCE
#include <execinfo.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static const int crash_signals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

static void write_text(const char* text)
{
    ssize_t ignored = write(STDERR_FILENO, text, strlen(text));
    (void)ignored;
}

static void on_crash(int signal)
{
    char line[64] = "crash_trace: signal ";
    char digits[12];
    int count = 0;
    for (int value = signal; value > 0 && count < 11; value /= 10)
        digits[count++] = (char)('0' + value % 10);
    size_t length = strlen(line);
    while (count > 0)
        line[length++] = digits[--count];
    line[length] = '\0';
    write_text(line);
    write_text(", the stack of the thread that took it:\n");
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    /* The handler was reset on entry: the signal now ends the program as
     * it would have without us. */
    raise(signal);
}

__attribute__((constructor)) static void install(void)
{
    /* backtrace() loads its unwinder on first use, which allocates: not in
     * a handler, so once here. */
    void* frame;
    backtrace(&frame, 1);

    static char alternate[64 * 1024];
    stack_t stack = {.ss_sp = alternate, .ss_size = sizeof alternate};
    sigaltstack(&stack, NULL);

    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = on_crash;
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < sizeof crash_signals / sizeof crash_signals[0]; ++i)
        sigaction(crash_signals[i], &action, NULL);
}
