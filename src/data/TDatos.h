#pragma once
// The data module: the one connection `db1`, the thirteen shared query
// objects and their data sources. Created at start-up after the main window;
// screens borrow the queries by name and never open connections of their own.

#include <QObject>
#include <memory>

#include "data/Configuracion.h"
#include "data/TConexion.h"
#include "data/TDataSource.h"
#include "data/TQuery.h"

class TDatos : public QObject {
    Q_OBJECT
public:
    explicit TDatos(const ConfiguracionConexion& configuracion, QObject* padre = nullptr);
    ~TDatos() override;

    TConexion db1;

    TQuery* Qgob;
    TQuery* QConsultas;
    TQuery* QGeneral;
    TQuery* Qswin;
    TQuery* Q97;
    TQuery* Q00;
    TQuery* Q03;
    TQuery* Q06;
    TQuery* Q09;
    TQuery* Q12;
    TQuery* Qcolonias;
    TQuery* Qrentabilidad;
    TQuery* Qrentabilidad2;

    TDataSource* DSQgob;
    TDataSource* DSQconsultas;
    TDataSource* DataSource1;
    TDataSource* DSQ97;
    TDataSource* DSQ00;
    TDataSource* DSQ03;
    TDataSource* DSQ06;
    TDataSource* DSQ09;
    TDataSource* DSQ12;

    // The year query of an election year (1997 -> Q97 ... 2012 -> Q12), or null.
    TQuery* consultaAno(int ano) const;
    TDataSource* fuenteAno(int ano) const;
};

// The program's data module (the global `Datos` of the designed program).
// Null until one is created; the module registers itself on creation.
TDatos* Datos();
