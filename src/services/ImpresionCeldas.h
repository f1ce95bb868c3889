#pragma once

#include <cstdio>
#include <memory>
#include <vector>
// The program's own printing of the commonest workbook cells (see
// ImpresionCeldas.cpp): on unless the writer library running is another
// version than the one the program was built for.

namespace impresion_celdas {

bool activa();
// Off, every cell is printed by the writer itself (the tests compare both).
void activar(bool si);

// The buffers of the temporary files the writer makes for one workbook.
// They must outlive those files: free them (destroy this) only once the
// writer has closed its files, else `conservar` them.
class BuferesTemporales {
public:
    // While one lives, the files the writer makes get buffers from `buferes`.
    class Uso {
    public:
        explicit Uso(BuferesTemporales& buferes);
        ~Uso();
        Uso(const Uso&) = delete;
        Uso& operator=(const Uso&) = delete;

    private:
        BuferesTemporales* anterior_;
    };

    void dar(FILE* archivo);
    // Lets the buffers go without freeing them (their files may still be open).
    void conservar();

private:
    std::vector<std::unique_ptr<char[]>> buferes_;
};

// Those of the workbook being written, when the program's printing is on.
BuferesTemporales* enUso();

}  // namespace impresion_celdas
