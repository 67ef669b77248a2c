// What the services family's tests share: short value builders, the suite's
// set-up, a project to hang records on and a record read from a host row.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/application/application.h"

namespace norv::interfazQiv::prueba {

inline qv4z::Valor tx(const char* s) {
    return qv4z::Valor(s);
}
inline qv4z::Valor lista(std::initializer_list<qv4z::Valor> v) {
    return qv4z::Valor::lista(v);
}

class EntornoServicios : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
    }
    // A project of climate zone `he1`, programme and use profile; its area only when given.
    static std::shared_ptr<Proyecto> nuevoProyecto(std::optional<double> superficie,
                                                   const char* he1, const char* programa,
                                                   const char* perfilDeUso) {
        auto p = modelo::crear<Proyecto>();
        if (superficie) p->set("superficie", *superficie);
        p->set("HE1", he1);
        p->set("programa", programa);
        p->set("perfilDeUso", perfilDeUso);
        return p;
    }
    // A new record of kind T of project `p`, read from a host row.
    template <class T>
    static std::shared_ptr<T> leer(const std::shared_ptr<Proyecto>& p, const qv4z::Valor& fila) {
        auto r = modelo::crear<T>();
        r->set("proyecto", p);
        r->importarDeQiv(fila);
        return r;
    }
};

}  // namespace norv::interfazQiv::prueba
