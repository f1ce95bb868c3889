/*
 * Builds the shared data module: one connection, the named queries on it and data sources over
 * nine of them. All are Qt children of this object, so they go with it. Datos() returns the last
 * instance built until that instance is destroyed. Before then it returns nullptr.
 */
#include "data/TDatos.h"

#include "common/Registro.h"

namespace {
TDatos* instancia = nullptr;
}

TDatos* Datos() { return instancia; }

TDatos::TDatos(const ConfiguracionConexion& configuracion, QObject* padre)
    : QObject(padre), db1(configuracion) {
    setObjectName(QStringLiteral("Datos"));
    registro::ocultar(configuracion.contrasena);
    auto consulta = [this](const char* nombre) {
        // Each query runs on db1 and is parented here, so findChildren in the destructor finds it.
        return new TQuery(db1, QString::fromLatin1(nombre), this);
    };
    Qgob = consulta("Qgob");
    QConsultas = consulta("QConsultas");
    QGeneral = consulta("QGeneral");
    Qswin = consulta("Qswin");
    Q97 = consulta("Q97");
    Q00 = consulta("Q00");
    Q03 = consulta("Q03");
    Q06 = consulta("Q06");
    Q09 = consulta("Q09");
    Q12 = consulta("Q12");
    Qcolonias = consulta("Qcolonias");
    Qrentabilidad = consulta("Qrentabilidad");
    Qrentabilidad2 = consulta("Qrentabilidad2");

    auto fuente = [this](TQuery* q, const char* nombre) {
        return new TDataSource(q, QString::fromLatin1(nombre), this);
    };
    DSQgob = fuente(Qgob, "DSQgob");
    DSQconsultas = fuente(QConsultas, "DSQconsultas");
    DataSource1 = fuente(QGeneral, "DataSource1");
    DSQ97 = fuente(Q97, "DSQ97");
    DSQ00 = fuente(Q00, "DSQ00");
    DSQ03 = fuente(Q03, "DSQ03");
    DSQ06 = fuente(Q06, "DSQ06");
    DSQ09 = fuente(Q09, "DSQ09");
    DSQ12 = fuente(Q12, "DSQ12");
    // Set only after every query and source exists, so Datos() never hands out a half-built
    // module.
    instancia = this;
}

TDatos::~TDatos() {
    // The queries release their rows before the connection goes away.
    for (TQuery* q : findChildren<TQuery*>()) q->Close();
    // Cleared only when the pointer still points here, so destroying an older instance leaves a
    // newer one reachable.
    if (instancia == this) instancia = nullptr;
}

TQuery* TDatos::consultaAno(int ano) const {
    // Only these six election years have a query. Any other year, such as 2001, gives nullptr.
    switch (ano) {
        case 1997: return Q97;
        case 2000: return Q00;
        case 2003: return Q03;
        case 2006: return Q06;
        case 2009: return Q09;
        case 2012: return Q12;
        default: return nullptr;
    }
}

TDataSource* TDatos::fuenteAno(int ano) const {
    // Uses the same years as consultaAno. Each source wraps that year's query, and other years
    // give nullptr.
    switch (ano) {
        case 1997: return DSQ97;
        case 2000: return DSQ00;
        case 2003: return DSQ03;
        case 2006: return DSQ06;
        case 2009: return DSQ09;
        case 2012: return DSQ12;
        default: return nullptr;
    }
}
