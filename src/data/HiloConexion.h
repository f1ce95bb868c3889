#pragma once
// The thread of one database connection: the client library's calls of the
// query objects block until the server answers, so they run here, one job at
// a time, while the window's thread waits with its event loop going
// (data/EsperaServidor.h). The connection is opened, used and closed in this
// thread only; the window's thread touches it only while no job runs (the
// roll's non-blocking reads, data/LecturaSecuencial.h). Work that only
// writes files runs in one of these too (espera::aparte).

#include <functional>
#include <memory>

class HiloConexion {
public:
    HiloConexion();
    // Ends the thread after the job in hand, if any (see `terminar`).
    ~HiloConexion();
    HiloConexion(const HiloConexion&) = delete;
    HiloConexion& operator=(const HiloConexion&) = delete;

    // Runs `trabajo` in the thread; one job at a time. An error it raises is
    // kept and raised again by `tomarResultado`.
    void encargar(std::function<void()> trabajo);
    // Readable once the job ended.
    int descriptor() const;
    // True (and the descriptor quiet again) once the job ended.
    bool terminado();
    // Raises the job's error, if it had one.
    void tomarResultado();
    // Runs `ultimo` after the job in hand and ends the thread; with
    // `esperar`, returns once it ended, otherwise at once (the thread ends on
    // its own, as when a connect that never answers is left behind; the
    // application object waits for it when it goes).
    void terminar(std::function<void()> ultimo, bool esperar);

private:
    struct Estado;
    std::shared_ptr<Estado> estado_;
};
