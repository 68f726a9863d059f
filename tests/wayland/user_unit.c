// Preloaded into GNOME Shell: the shell's own code believes it runs in a
// systemd user unit, as it does on a desktop. Only then does it ask systemd
// (the session's stand-in) whether the input-method daemon is a service,
// instead of forking to start the daemon itself; that fork runs script code
// in the child and deadlocks now and then. Mutter, in the same process, is
// answered by systemd itself: it looks for a login session it would not find.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>

int sd_pid_get_user_unit(pid_t pid, char** unit);

int sd_pid_get_user_unit(pid_t pid, char** unit)
{
    Dl_info caller;
    if (dladdr(__builtin_return_address(0), &caller) && caller.dli_fname &&
        strstr(caller.dli_fname, "/libgnome-shell.so")) {
        *unit = strdup("org.gnome.Shell@wayland.service");
        return *unit ? 0 : -ENOMEM;
    }
    int (*systemds)(pid_t, char**);
    *(void**)&systemds = dlsym(RTLD_NEXT, "sd_pid_get_user_unit");
    return systemds ? systemds(pid, unit) : -ENOSYS;
}
