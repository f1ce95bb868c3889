// A transaction against the real server, on a connection of its own and a
// table of its own (named after the process, dropped after each test): what
// is left without a commit goes away, and a commit that cannot reach the
// session the work began on says so, known lost or of unknown outcome.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "common/Errores.h"
#include "data/Configuracion.h"
#include "data/TConexion.h"
#include "data/TQuery.h"
#include "data/Transaccion.h"
#include "support/Soporte.h"

namespace {

const Transaccion::Mensajes kMensajes{QStringLiteral("perdida"), QStringLiteral("no confirmada:"),
                                      QStringLiteral("incierta")};

class TransaccionTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIERE_BASE();
        tabla_ = QStringLiteral("transaccion_prueba_%1").arg(QCoreApplication::applicationPid());
        prueba::ejecutar(QStringLiteral("drop table if exists ") + tabla_);
        prueba::ejecutar(QStringLiteral("create table %1 (id int primary key) engine=innodb").arg(tabla_));
        conexion_ = std::make_unique<TConexion>(leerConfiguracion().conexion, QStringLiteral("transaccion_prueba"));
        q_ = std::make_unique<TQuery>(*conexion_, QStringLiteral("QGeneral"));
        conexion_->Conectar();
    }
    void TearDown() override {
        q_.reset();
        conexion_.reset();
        if (!tabla_.isEmpty()) prueba::ejecutar(QStringLiteral("drop table if exists ") + tabla_);
    }
    void insertar(int id) { q_->ejecutar(QStringLiteral("insert into %1 values (%2)").arg(tabla_).arg(id)); }
    // The rows as another session sees them.
    int filas() const { return prueba::consultar(QStringLiteral("select count(*) from ") + tabla_).at(0).at(0).toInt(); }

    QString tabla_;
    std::unique_ptr<TConexion> conexion_;
    std::unique_ptr<TQuery> q_;
};

TEST_F(TransaccionTest, SinConfirmarNadaQuedaConfirmadaTodo) {
    {
        Transaccion t(*conexion_, kMensajes);
        insertar(1);
        insertar(2);
    }
    EXPECT_EQ(filas(), 0);
    {
        Transaccion t(*conexion_, kMensajes);
        insertar(1);
        insertar(2);
        t.confirmar();
    }
    EXPECT_EQ(filas(), 2);
}

// Connected again since the begin: the transaction went with the old
// session, and the commit is not sent to the new one.
TEST_F(TransaccionTest, UnaSesionNuevaNoConfirmaLaDelInicio) {
    Transaccion t(*conexion_, kMensajes);
    insertar(1);
    conexion_->Desconectar();
    conexion_->Conectar();
    try {
        t.confirmar();
        ADD_FAILURE() << "the commit went to the new session";
    } catch (const ConfirmacionIncierta& e) {
        ADD_FAILURE() << "a known loss taken for an unknown outcome: " << e.mensaje().toStdString();
    } catch (const ErrorBaseDatos& e) {
        EXPECT_EQ(e.mensaje(), QStringLiteral("perdida"));
    }
    EXPECT_EQ(filas(), 0);
}

// The session ended on the server under the open transaction: the client's
// commit meets a connection gone, whose outcome it cannot know.
TEST_F(TransaccionTest, LaConexionPerdidaAlConfirmarEsUnResultadoIncierto) {
    Transaccion t(*conexion_, kMensajes);
    insertar(1);
    const QString sesion = q_->abrir(QStringLiteral("select connection_id()")).Fields(0).AsString();
    prueba::ejecutar(QStringLiteral("kill connection ") + sesion);
    try {
        t.confirmar();
        ADD_FAILURE() << "the commit did not fail";
    } catch (const ConfirmacionIncierta& e) {
        EXPECT_TRUE(e.mensaje().startsWith(QStringLiteral("incierta\n\n"))) << e.mensaje().toStdString();
    }
    EXPECT_EQ(filas(), 0);  // the server rolled it back with the session
}

}  // namespace
