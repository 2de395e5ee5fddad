// Watches rectangles of the X screen from outside the program: polls each with XShmGetImage
// about every 0.1 ms and prints the monotonic time of every change of its pixels.
//
// osserva_schermo SECONDS X Y W H [X Y W H ...]
// Prints "pronto" once watching, then one line per change: region index, time of the poll
// that saw it (ns, CLOCK_MONOTONIC) and time of the poll before (the change happened in
// between). On stderr at the end: polls and the largest gap between two polls.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sched.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {

int64_t Ora() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct Regione {
    int x, y, w, h;
    XImage* immagine = nullptr;
    XShmSegmentInfo shm{};
    uint64_t impronta = 0;
};

uint64_t Impronta(const XImage* img) {
    uint64_t h = 1469598103934665603ULL;
    const size_t n = size_t(img->bytes_per_line) * img->height / 8;
    const auto* p = reinterpret_cast<const uint64_t*>(img->data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ULL;
    }
    return h;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 6 || (argc - 2) % 4 != 0) {
        std::fprintf(stderr, "uso: osserva_schermo SECONDI X Y W H [X Y W H ...]\n");
        return 2;
    }
    // The instrument must not be the one that is late: a real-time priority where allowed.
    sched_param alta{};
    alta.sched_priority = 20;
    const bool prioritario = sched_setscheduler(0, SCHED_FIFO, &alta) == 0;
    Display* d = XOpenDisplay(nullptr);
    if (!d || !XShmQueryExtension(d)) {
        std::fprintf(stderr, "nessun display con MIT-SHM\n");
        return 1;
    }
    const int s = DefaultScreen(d);
    const Window radice = RootWindow(d, s);
    std::vector<Regione> regioni;
    for (int i = 2; i + 3 < argc; i += 4)
        regioni.push_back(
            {std::atoi(argv[i]), std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), std::atoi(argv[i + 3])});
    for (Regione& r : regioni) {
        r.immagine =
            XShmCreateImage(d, DefaultVisual(d, s), DefaultDepth(d, s), ZPixmap, nullptr, &r.shm, r.w, r.h);
        r.shm.shmid =
            shmget(IPC_PRIVATE, size_t(r.immagine->bytes_per_line) * r.immagine->height, IPC_CREAT | 0600);
        r.shm.shmaddr = r.immagine->data = static_cast<char*>(shmat(r.shm.shmid, nullptr, 0));
        r.shm.readOnly = False;
        XShmAttach(d, &r.shm);
    }
    XSync(d, False);
    for (Regione& r : regioni) {
        shmctl(r.shm.shmid, IPC_RMID, nullptr);
        XShmGetImage(d, radice, r.immagine, r.x, r.y, AllPlanes);
        r.impronta = Impronta(r.immagine);
    }
    std::printf("pronto\n");
    std::fflush(stdout);

    const int64_t fine = Ora() + int64_t(std::atof(argv[1]) * 1e9);
    int64_t precedente = Ora(), buco = 0;
    long giri = 0;
    while (precedente < fine) {
        for (size_t i = 0; i < regioni.size(); ++i) {
            Regione& r = regioni[i];
            XShmGetImage(d, radice, r.immagine, r.x, r.y, AllPlanes);
            const int64_t t = Ora();
            const uint64_t h = Impronta(r.immagine);
            if (h != r.impronta) {
                std::printf("%zu %lld %lld\n", i, static_cast<long long>(t),
                            static_cast<long long>(precedente));
                r.impronta = h;
            }
        }
        const int64_t t = Ora();
        if (t - precedente > buco) buco = t - precedente;
        precedente = t;
        ++giri;
        usleep(100);
    }
    std::fflush(stdout);
    std::fprintf(stderr, "giri %ld, buco massimo %.3f ms%s\n", giri, buco / 1e6,
                 prioritario ? "" : " (senza priorità in tempo reale)");
    return 0;
}
