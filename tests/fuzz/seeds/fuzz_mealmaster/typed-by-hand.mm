MMMMM----- Recipe via Meal-Master (tm) v8.05

      Title: Hefeteig
 Categories: Backen
   Servings: 4

    500 g  Weizenmehl
1 g Hefe
2 Eier
      1 EL Zucker
    1/2 TL Salz

Alles mischen. Backen.

MMMMM

MMMMM----- Recipe via Meal-Master (tm) v8.05

      Title: Zopf
   Servings: 2

	500 g Weizenmehl
	1 1/2 Prise Salz
	2 Eier

Flechten.

MMMMM
