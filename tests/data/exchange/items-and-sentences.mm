MMMMM----- Recipe via Meal-Master (tm) v8.02

      Title: Knoblauchbrot
 Categories: Brot
      Yield: 4 servings

      2    (-3) Knoblauchzehen
      1 ts (-2) Frischer Ingwer
      1 tb (-1.5) Butter
      2    Butter (or margarine), softened
      1    Brot (frisch;) , in Scheiben

Questions to steelman@execpc.com. See www.example.com/recipes/garlic.html
for more. Add vegetables (maybe broccoli.) Cook 1.5 hours! Done?
Serve "hot." Enjoy
MMMMM
