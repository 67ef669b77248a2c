#!/usr/bin/env python3
"""Builds tablas-valores.json from the public reference data. Run by hand:
python3 datos/plataforma/envolvente/generar-tablas-valores.py /work/shared/datos-referencia"""
import json, os, sys
ref = sys.argv[1] if len(sys.argv) > 1 else "/work/shared/datos-referencia"
nh = json.load(open(os.path.join(ref, "normativa-historica.json"), encoding="utf-8"))
ae = json.load(open(os.path.join(ref, "apendice-e.json"), encoding="utf-8"))
vm = json.load(open(os.path.join(ref, "vidrios-marcos.json"), encoding="utf-8"))
h13 = nh["cte_he1_limites"]["he1_2013"]
LET = ["alpha", "A", "B", "C", "D", "E"]
def porLetra(campo):
    out = {}
    for c in h13["apendice_d_edificio_referencia"]["climas"]:
        for z in c["zonas"]:
            out["alpha" if z.startswith("alpha") else z[0]] = c[campo]
    return [out[l] for l in LET]
t23 = h13["tabla_2_3_transmitancia_maxima_y_permeabilidad"]
t24 = h13["tabla_2_4_particiones_distinto_uso_zonas_comunes_medianerias"]["particiones_horizontales_y_verticales"]
u19 = ae["DB_HE_2019"]["tabla_3_1_1_a_Ulim"]
p19 = ae["DB_HE_2019"]["tabla_3_2_Ulim_particiones"]["distinto_uso_o_zonas_comunes"]
F_TAB = "TABULA/EPISCOPE España, región mediterránea (datos-referencia/normativa-historica.json, u_tipicas_por_periodo)"
F_06 = "CTE HE1 2013, Apéndice D, edificio de referencia (construcción similar a la opción simplificada de 2006; el DB-HE 2006 no se ha encontrado)"
F_13 = "CTE HE1 2013, Tabla 2.3 (U máxima) y Tabla 2.4 (particiones)"
F_19 = "CTE DB-HE 2019, Tabla 3.1.1.a (Ulim) y Tabla 3.2 (particiones)"
F_EST = "Estimación propia: construcción típica sin aislar del periodo (TABULA) y tablas 3-5 del DA DB-HE/1 con B' = 8 m, z = 3 m"
def fila(U, fuente): return {"U": U, "fuente": fuente}
porDefecto = {
    "Fachada/aire": {"Anterior": fila(1.68, F_TAB + ": media de los muros ES.04"),
                     "NBE-CT-79": fila(0.66, F_TAB + ": media de los muros ES.05"),
                     "CTE 2006": fila(porLetra("UMlim"), F_06), "CTE 2013": fila(t23["muros_y_elementos_en_contacto_con_terreno"], F_13),
                     "CTE 2019": fila(u19["UM_US_muros_suelos_aire_exterior"], F_19)},
    "Fachada/terreno": {"Anterior": fila(0.91, F_EST + " (muro de hormigón, Rm 0,15)"), "NBE-CT-79": fila(0.91, F_EST),
                        "CTE 2006": fila(t23["muros_y_elementos_en_contacto_con_terreno"], F_13 + " (2006 no encontrado)"),
                        "CTE 2013": fila(t23["muros_y_elementos_en_contacto_con_terreno"], F_13),
                        "CTE 2019": fila(u19["UT_contacto_no_habitable_o_terreno_y_UMD_medianerias"], F_19)},
    "Cubierta/aire": {"Anterior": fila(1.91, F_TAB + ": media de las cubiertas ES.04"),
                      "NBE-CT-79": fila(0.56, F_TAB + ": media de las cubiertas ES.05"),
                      "CTE 2006": fila(porLetra("UClim"), F_06), "CTE 2013": fila(t23["cubiertas_y_suelos_en_contacto_con_aire"], F_13),
                      "CTE 2019": fila(u19["UC_cubiertas_aire_exterior"], F_19)},
    "Cubierta/terreno": {"Anterior": fila(2.0, F_EST + " (losa bajo 0,5 m de tierra)"), "NBE-CT-79": fila(0.8, F_EST),
                         "CTE 2006": fila(t23["muros_y_elementos_en_contacto_con_terreno"], F_13 + " (2006 no encontrado)"),
                         "CTE 2013": fila(t23["muros_y_elementos_en_contacto_con_terreno"], F_13),
                         "CTE 2019": fila(u19["UT_contacto_no_habitable_o_terreno_y_UMD_medianerias"], F_19)},
    "Suelo/aire": {"Anterior": fila(1.72, F_TAB + ": forjado ES.04"), "NBE-CT-79": fila(1.0, F_EST + " (forjado con aislamiento ligero)"),
                   "CTE 2006": fila(porLetra("USlim"), F_06), "CTE 2013": fila(t23["cubiertas_y_suelos_en_contacto_con_aire"], F_13),
                   "CTE 2019": fila(u19["UM_US_muros_suelos_aire_exterior"], F_19)},
    "Suelo/terreno/-0.5": {"Anterior": fila(0.60, F_EST + " (solera sin aislar, tabla 3)"), "NBE-CT-79": fila(0.60, F_EST),
                           "CTE 2006": fila(t23["muros_y_elementos_en_contacto_con_terreno"], F_13 + " (2006 no encontrado)"),
                           "CTE 2013": fila(t23["muros_y_elementos_en_contacto_con_terreno"], F_13),
                           "CTE 2019": fila(u19["UT_contacto_no_habitable_o_terreno_y_UMD_medianerias"], F_19)},
    "Suelo/terreno/+0.5": {"Anterior": fila(0.40, F_EST + " (solera enterrada sin aislar, tabla 4)"), "NBE-CT-79": fila(0.40, F_EST),
                           "CTE 2006": fila(t23["muros_y_elementos_en_contacto_con_terreno"], F_13 + " (2006 no encontrado)"),
                           "CTE 2013": fila(t23["muros_y_elementos_en_contacto_con_terreno"], F_13),
                           "CTE 2019": fila(u19["UT_contacto_no_habitable_o_terreno_y_UMD_medianerias"], F_19)},
}
F_PA = "Estimación propia: partición típica sin aislar del periodo por el factor b de la tabla 7 del DA DB-HE/1"
for caso, ant, nbe in (("Vertical", 1.7, 1.5), ("HorizontalSuperiorBajoCubierta", 1.9, 0.7), ("HorizontalSuperiorOtro", 1.6, 1.5),
                       ("HorizontalInferior", 1.5, 1.2), ("CamaraSanitaria", 1.3, 1.0)):
    porDefecto["Particion/" + caso] = {"Anterior": fila(ant, F_PA), "NBE-CT-79": fila(nbe, F_PA),
                                       "CTE 2006": fila(t24, F_13 + " (2006 no encontrado)"), "CTE 2013": fila(t24, F_13),
                                       "CTE 2019": fila(p19, F_19)}
tipos = vm["vidrios_tipo_DA_DB_HE_1"]
out = {
    "fuente": "Valores por defecto y estimados de la envolvente; cada fila lleva su fuente. Lo que no es dato oficial se marca como estimación propia.",
    "unidades": {"U": "W/(m²·K)", "R": "m²·K/W", "densidad": "kg/m²", "lambda": "W/(m·K)"},
    "zonasInvierno": LET,
    "periodos": ["Anterior", "NBE-CT-79", "CTE 2006", "CTE 2013", "CTE 2019"],
    "porDefecto": porDefecto,
    "densidadPorDefecto": {"fuente": "Masas por defecto de los elementos conocidos del sistema; particiones: tabique de ladrillo hueco (vertical) y forjado (horizontal)",
                           "Fachada/aire": 200.0, "Fachada/terreno": 720.0, "Cubierta/aire": 344.0, "Cubierta/terreno": 400.0,
                           "Suelo/aire": 333.0, "Suelo/terreno": 750.0, "Particion/Vertical": 120.0, "Particion/Horizontal": 300.0},
    "estimado": {
        "fuente": "Resistencias de construcciones típicas sin resistencias superficiales, EN ISO 6946 con λ de EN ISO 10456 y del Catálogo de Elementos Constructivos del CTE (valores redondeados); cámaras de aire: tabla 2 del DA DB-HE/1",
        "fachadaDobleHoja": {"hojas": {"R": 0.35, "densidad": 230.0},
                             "camara": {"No ventilada": 0.18, "Ligeramente ventilada": 0.09, "Ventilada": 0.0, "Rellena de Aislamiento": 0.0}},
        "fachadaUnaHoja": {"1/2 pie de fábrica de ladrillo": {"R": 0.17, "densidad": 210.0},
                           "1 pie de fábrica de ladrillo": {"R": 0.31, "densidad": 430.0},
                           "Fábrica de bloques de hormigón": {"R": 0.22, "densidad": 250.0},
                           "Fábrica de bloques de picón": {"R": 0.35, "densidad": 200.0},
                           "Muro de piedra": {"R": 0.25, "densidad": 1100.0},
                           "Muro de adobe/tapial": {"R": 0.67, "densidad": 640.0}},
        "fachadaVentilada": {"R": 0.20, "densidad": 250.0},
        "muroTerreno": {"R": 0.15, "densidad": 720.0},
        "forjados": {"Unidireccional": {"R": 0.22, "densidad": 330.0}, "Reticular": {"R": 0.18, "densidad": 400.0},
                     "Casetones recuperables": {"R": 0.10, "densidad": 300.0}, "Losa": {"R": 0.10, "densidad": 600.0},
                     "Tablero soporte": {"R": 0.08, "densidad": 150.0}},
        "piezasEntrevigado": {"Cerámicas": 0.05, "De Hormigón": 0.0, "Recuperables": -0.05},
        "cubiertas": {"Cubierta plana": {"R": 0.05, "densidad": 100.0}, "Cubierta plana ventilada": {"R": 0.0, "densidad": 80.0, "camara": True},
                      "Cubierta ajardinada": {"R": 0.15, "densidad": 300.0}, "Cubierta inclinada": {"R": 0.03, "densidad": 60.0},
                      "Cubierta inclinada ventilada": {"R": 0.0, "densidad": 60.0, "camara": True}},
        "camaraCubierta": {"Ligeramente ventilada": 0.08, "Ventilada": 0.0},
        "losaTerreno": {"R": 0.12, "densidad": 400.0},
        "particionVertical": {"R": 0.20, "densidad": 120.0},
        "lambdaAislante": {"fuente": "EN ISO 10456 y Catálogo de Elementos Constructivos del CTE, valores de diseño habituales",
                           "EPS": 0.037, "XPS": 0.034, "MW": 0.040, "PUR": 0.028, "Otro": 0.040},
        "aislanteParticion": {"R": 1.0, "fuente": "Estimación propia: 4 cm de lana mineral"}},
    "huecos": {
        "fuente": "DA DB-HE/1, tabla 11 (vidrios tipo; los mismos g que la Tabla 16 del borrador 2018 de las Condiciones técnicas, datos-referencia/valores-defecto-periodo.json) y Catálogo de Elementos Constructivos del CTE (marcos en posición vertical), datos-referencia/vidrios-marcos.json. Una puerta sin marco conocido toma el metálico sin RPT, 5,7: la U de puertas sin datos de la Tabla 16 del mismo borrador.",
        "vidrios": {"Simple": {"U": 5.7, "g": 0.85}, "Doble": {"U": 3.0, "g": 0.75}, "Doble bajo emisivo": {"U": 1.6, "g": 0.67}},
        "marcos": {"Metálico sin RPT": 5.7, "Metálico con RPT": 4.0, "PVC": 2.2, "Madera": 2.2}},
}
json.dump(out, open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "tablas-valores.json"), "w", encoding="utf-8"), ensure_ascii=False, indent=1)
print(json.dumps(tipos, ensure_ascii=False)[:400])

# --- glass and frame library of the host (catalogue of the code) ---
lib = {"fuente": vm["fuente"],
       "notas": "g = 0,87 × coeficiente de sombra del catálogo (formato DOE-2: relativo a un vidrio claro de 3 mm de g 0,87); valor aproximado.",
       "vidrios": [{"nombre": v["nombre"], "grupo": v["grupo"], "U": v["U"], "g": round(0.87 * v["coeficiente_sombra"], 3)}
                   for v in vm["vidrios_catalogo_CTE"]["vidrios"]],
       "marcos": [{"nombre": m["nombre"], "grupo": m["grupo"], "U": m["U"], "absortividad": m["absortividad"]}
                  for m in vm["marcos_catalogo_CTE"]["marcos"]]}
json.dump(lib, open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "libreria-vidrios-marcos.json"), "w", encoding="utf-8"), ensure_ascii=False, indent=1)
